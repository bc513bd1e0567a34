#pragma once
// One entry of the cross-promotion list: avatar, name, reward, and a download or reward button.
// Its state per game is saved under "RE-" + Id: -1 untouched, 0 sent to the store, 1 rewarded.
// Avatars are cached as PNG files in the data folder, but only for ids that are plain file names.
#include <memory>
#include <string>

#include "platform/core/engine.h"
#include "screens/RecommendGames.h"

namespace platform {
class Image;
class Text;
class Button;
class Texture2D;
}  // namespace platform

class RecommendedGameItem : public platform::ComponentOf<RecommendedGameItem> {
 public:
  platform::Ref<platform::Image> avatarImg;
  platform::Ref<platform::Text> nameTxt;
  platform::Ref<platform::Text> goldReward;
  std::string playStoreLink;
  std::string appStoreLink;
  std::string id;
  std::string androidPackageName;
  std::string iosPackageName;
  platform::Ref<platform::Button> DownloadBtn;
  platform::Ref<platform::Button> rewardBtn;
  RecommendGameModel model;

  // Stores the model; an entry that is already showing fills itself at once.
  void Init(const RecommendGameModel& m);
  void OnEnable() override;

  void checkInstalled();
  bool IsAppInstalled(const std::string& bundleID);
  void DownloadBtnClicked();
  void RewardBtnClicked();
  int getRewardedOfThisGame() const;
  // The avatar routine has ended: the picture is shown, or it could not be had.
  bool avatarSettled() const { return avatarSettled_; }
  const platform::OperationTable* Operations() const override;

  // An id may name a cache file when it is a plain file name: not empty, no path separator, no
  // "..", no control character.
  static bool IsCacheableId(const std::string& id);
  // Ids up to this length name their file as they are; longer ones by their start and a hash.
  static constexpr size_t kPlainCacheIdBytes = 100;
  // "RE-" + id + ".png", or the hashed name of a long id.
  static std::string CacheFileName(const std::string& id);
  // The cache file of an id (inside the data folder).
  static std::string CachePath(const std::string& id);
  // The reward amount: GameConfig's rewardedMoreGameAmount.
  static int RewardAmount();

 private:
  void Fill();
  platform::Routine LoadAvatar(std::string url);
  platform::Routine FetchAvatar(std::string url);
  void ShowAvatar(const std::shared_ptr<platform::Texture2D>& texture);
  bool filled_ = false;
  bool avatarSettled_ = false;
};
