#include "screens/RecommendedGameItem.h"
#include "screens/Lang.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <future>

#include "board/GameConfig.h"
#include "board/Utils.h"
#include "platform/core/background_work.h"
#include "platform/core/fnv1a.h"
#include "platform/device/application.h"
#include "platform/services/link_launcher.h"
#include "platform/device/atomic_file.h"
#include "platform/net/http_client.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/texture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/Toast.h"
#include "screens/UIManager.h"
#include "skills/ShopHud.h"
#include "story/BackGroundAudio.h"

using Corvane::Volleyra::UIManager;
using Corvane::Volleyra::Utils;
using platform::PlayerPrefs;

namespace {

void SetShown(const platform::Ref<platform::Button>& b, bool shown) {
  if (platform::Button* button = b.get()) button->gameObject()->SetActive(shown);
}

void Click() {
  if (BackGroundAudio* audio = BackGroundAudio::Instantiate.get()) audio->PlayButtonClickedSound();
}

std::string KeyOf(const std::string& id) { return std::string(Corvane::Volleyra::PrefKeys::RecommendPrefix) + id; }

}  // namespace

// Without a configuration the reward is 0, and the entry reads "+0 Gold".
int RecommendedGameItem::RewardAmount() { return GameConfig::instance ? GameConfig::instance->rewardedMoreGameAmount : 0; }

void RecommendedGameItem::Init(const RecommendGameModel& m) {
  model = m;
  filled_ = true;
  if (gameObject()->activeInHierarchy()) Fill();
}

void RecommendedGameItem::OnEnable() {
  // Runs at each activation, so the buttons follow the stored state afresh and the picture is
  // loaded again. Before Init there is no model to show.
  if (filled_) Fill();
}

void RecommendedGameItem::Fill() {
  if (platform::Text* t = goldReward.get()) t->SetText(Lang::Format(Lang::PromoGold(), RewardAmount()));
  if (platform::Text* t = nameTxt.get()) t->SetText(model.Name);
  playStoreLink = model.PlayStoreLink;
  appStoreLink = model.AppStoreLink;
  androidPackageName = model.PlayStorePackage;
  iosPackageName = model.AppStorePackage;
  id = model.Id;
  checkInstalled();
  StartCoroutine(LoadAvatar(model.AvatarUrl));
}

int RecommendedGameItem::getRewardedOfThisGame() const { return PlayerPrefs::GetInt(KeyOf(id), -1); }

// Goes by the stored state alone and does not ask the device. Both buttons are hidden first, so a
// state other than -1 or 0 leaves neither visible.
void RecommendedGameItem::checkInstalled() {
  SetShown(DownloadBtn, false);
  SetShown(rewardBtn, false);
  int state = getRewardedOfThisGame();
  if (state == -1) SetShown(DownloadBtn, true);
  else if (state == 0) SetShown(rewardBtn, true);
}

bool RecommendedGameItem::IsAppInstalled(const std::string& bundleID) {
  return platform::Application::IsAppInstalled(bundleID);
}

void RecommendedGameItem::DownloadBtnClicked() {
  Click();
  PlayerPrefs::SetInt(KeyOf(id), 0);
  SetShown(rewardBtn, true);
  SetShown(DownloadBtn, false);
  platform::OpenLink("market://details?id=" + androidPackageName);
}

void RecommendedGameItem::RewardBtnClicked() {
  if (!IsAppInstalled(androidPackageName)) {
    DownloadBtnClicked();  // clicks too
    return;
  }
  Click();
  SetShown(DownloadBtn, false);
  SetShown(rewardBtn, false);
  PlayerPrefs::SetInt(KeyOf(id), 1);
  const int amount = RewardAmount();
  Utils::AddCoins(amount);
  if (UIManager* ui = UIManager::Instantiate.get()) {
    ui->SetHudCoin(Utils::GetCoins());
    if (ShopHud* shop = ui->ShopHud.get()) shop->LoadPrice();
    if (platform::Text* t = ui->rewardCoin.get()) t->SetText(Lang::GoldText(Utils::GetCoins()));
  }
  if (Toast* toast = Toast::instance.get()) toast->ShowMessage(Lang::Format(Lang::PromoGold(), amount), 2);
}

const platform::OperationTable* RecommendedGameItem::Operations() const {
  static const platform::OperationTable table{
      platform::OperationTable::Op("DownloadBtnClicked", &RecommendedGameItem::DownloadBtnClicked),
      platform::OperationTable::Op("RewardBtnClicked", &RecommendedGameItem::RewardBtnClicked)};
  return &table;
}

bool RecommendedGameItem::IsCacheableId(const std::string& id) {
  if (id.empty() || id == "." || id.find("..") != std::string::npos) return false;
  for (unsigned char c : id)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7f) return false;
  return true;
}

std::string RecommendedGameItem::CacheFileName(const std::string& id) {
  const std::string prefix = Corvane::Volleyra::PrefKeys::RecommendPrefix;
  if (id.size() <= kPlainCacheIdBytes) return prefix + id + ".png";
  // A long id would not fit a file name (255 bytes) with the writer's temporary suffix: its start
  // and a hash of all of it name the file instead.
  const std::string hex = platform::Fnv1a().Add(id).hex();
  size_t keep = 32;
  while (keep > 0 && (static_cast<unsigned char>(id[keep]) & 0xC0) == 0x80) --keep;
  return prefix + id.substr(0, keep) + "-" + hex + ".png";
}

std::string RecommendedGameItem::CachePath(const std::string& id) {
  return platform::Application::persistentDataPath() + "/" + CacheFileName(id);
}

void RecommendedGameItem::ShowAvatar(const std::shared_ptr<platform::Texture2D>& texture) {
  platform::Image* img = avatarImg.get();
  if (!img || !texture) return;
  // The lower-left 180 x 180 square of the picture (all of it when it is smaller).
  img->sprite = texture;
  // A 360 x 240 picture gives 0.5 and 0.75; one of 100 x 100 is capped at 1 and shown whole.
  img->spriteUV = {0, 0, std::min(1.0f, 180.0f / texture->width()), std::min(1.0f, 180.0f / texture->height())};
  img->color = platform::Color::white();
}

// The wrapper sets avatarSettled_ after FetchAvatar ends by whichever co_return, so the early
// exits need not do it. The url is taken by value because the coroutine outlives the call that
// started it.
platform::Routine RecommendedGameItem::LoadAvatar(std::string url) {
  avatarSettled_ = false;
  co_await FetchAvatar(std::move(url));
  avatarSettled_ = true;
}

platform::Routine RecommendedGameItem::FetchAvatar(std::string url) {
  const bool cacheable = IsCacheableId(id);
  const std::string path = cacheable ? CachePath(id) : std::string();
  if (cacheable) {
    // Reading and decoding ten pictures would stall the frame that shows the panel by milliseconds:
    // a worker does it, as it does for downloaded ones.
    struct Cached {
      bool found = false;
      bool unusable = false;  // there, but not a regular file of a sensible size
      std::shared_ptr<platform::Texture2D> texture;
      std::string error;
    };
    auto read = [path] {
      Cached c;
      std::string bytes;
      bool missing = false;
      const platform::HttpLimits limits;
      // Only a regular file of a picture's size is read: a FIFO or a link there is not followed.
      if (platform::ReadWholeFile(path, bytes, &missing, &c.error, limits.maxBodyBytes)) {
        c.found = true;
        c.texture = platform::DecodePicture(bytes, limits.maxPictureSide, c.error);
      } else {
        c.unusable = !missing;
      }
      return c;
    };
    auto reading = std::make_shared<std::future<Cached>>(platform::BackgroundWork::Submit(read));
    platform::WaitUntil readingDone([reading] { return reading->wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    co_await readingDone;
    Cached cached = reading->get();
    if (cached.found) platform::Debug::LogDebug("cached");
    if (cached.texture) {
      ShowAvatar(cached.texture);
      co_return;
    }
    if (cached.found || cached.unusable) {
      // A damaged cache file (or whatever else took its name) is dropped and the picture fetched again.
      platform::Debug::LogError(path + ": " + cached.error);
      std::remove(path.c_str());
    }
  }
  platform::HttpRequestPtr request = platform::HttpClient::Get().GetTexture(url);
  co_await platform::WaitForRequest(request);
  if (!request->succeeded()) {
    if (request->result == platform::HttpResult::DataProcessingError) platform::Debug::LogError(url + ": " + request->error);
    else platform::Debug::Log(request->error);
    co_return;
  }
  ShowAvatar(request->texture);
  if (!cacheable) co_return;
  // Encoding and writing take milliseconds: a worker does them, the frame goes on.
  std::shared_ptr<const platform::Texture2D> texture = request->texture;
  auto write = [texture, path, folder = platform::Application::persistentDataPath()] {
    std::vector<uint8_t> png = texture->EncodePNG();
    platform::MakeDirectories(folder);
    return !png.empty() &&
           platform::WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(png.data()), png.size()));
  };
  auto pending = std::make_shared<std::future<bool>>(platform::BackgroundWork::Submit(write));
  // A named wait, not a lambda made inside the co_await: GCC 12 destroys such a temporary twice,
  // which released `pending` once too often and broke the heap now and then.
  platform::WaitUntil writing([pending] { return pending->wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  co_await writing;
  const bool written = pending->get();
  if (!written) platform::Debug::LogError("cannot write cache img");
}
