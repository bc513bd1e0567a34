/*
 * Connects the game to the social service for login, sharing and invites. Each request hands over
 * a bound callback, and the service's answer arrives there later. A share or invite that qualifies
 * ends in the same reward step, which adds the coins, refreshes the coin labels and stores the
 * time. The screen controller reads that stamp to make the player wait before sharing again.
 */
#include "skills/FacebookUtils.h"
#include "screens/Lang.h"

#include "board/GameConfig.h"
#include "board/Utils.h"
#include "platform/device/date_time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/services.h"
#include "platform/ui/text.h"
#include "screens/Toast.h"
#include "screens/UIManager.h"

using Corvane::Volleyra::UIManager;
using Corvane::Volleyra::Utils;
using platform::Debug;

namespace {
platform::SocialService& Social() { return platform::Services::Current().Social(); }

void Toast2(const std::string& message) {
  if (Toast::instance) Toast::instance->ShowMessage(message, 2);
}

// Results arrive later: the component may be gone by then.
template <class Result>
std::function<void(const Result&)> Bound(FacebookUtils* self, void (FacebookUtils::*method)(const Result&)) {
  // The reference and the method pointer are captured by value, since the returned function
  // outlives this call. A result for a component that is gone is dropped.
  platform::Ref<FacebookUtils> ref(self);
  return [ref, method](const Result& r) {
    if (FacebookUtils* f = ref.get()) (f->*method)(r);
  };
}
}  // namespace

void FacebookUtils::Awake() {
  Instantiate = this;
  if (!Social().IsInitialized()) {
    platform::Ref<FacebookUtils> ref(this);
    Social().Init([ref] {
      if (FacebookUtils* f = ref.get()) f->InitCallback();
    });
  }
}

void FacebookUtils::InitCallback() {
  if (!Social().IsInitialized()) Debug::Log("Failed to initialize the Facebook SDK");
}

void FacebookUtils::FacebookLogin() {
  if (Social().IsLoggedIn()) return;
  Social().LogInWithReadPermissions({"public_profile", "email", "user_friends"}, Bound(this, &FacebookUtils::AuthCallback));
}

void FacebookUtils::AuthCallback(const platform::LoginResult& result) {
  // The service's own login state decides, not the result's fields, so any attempt that leaves the
  // player logged out is logged as an error.
  if (Social().IsLoggedIn()) return;
  Debug::LogError("Error in Facebook login " + result.Error);
}

std::string FacebookUtils::StoreLink() const {
  return StorePageUrl + (GameConfig::instance ? GameConfig::instance->PackageName : std::string());
}

void FacebookUtils::FBShare() {
  // Without a GameConfig the share still goes out, with empty text and a link that lacks the
  // package name.
  std::string message = GameConfig::instance ? GameConfig::instance->FbInviteMessage : std::string();
  Social().ShareLink({StoreLink(), message, message, ""}, Bound(this, &FacebookUtils::ShareCallback));
}

void FacebookUtils::ShareCallback(const platform::ShareResult& result) {
  // Cancellation and errors are ruled out first, so a result that reaches the last branch has no
  // error and no post identifier.
  if (result.Cancelled || !result.Error.empty()) {
    Toast2(Lang::ShareFailure());
    Debug::Log(result.RawResult);
  } else if (!result.PostId.empty()) {
    Debug::Log(result.PostId);
  } else {
    RewardShare();
  }
}

void FacebookUtils::FBInvite() {
  platform::AppRequestContent request;
  request.message = GameConfig::instance ? GameConfig::instance->FbInviteMessage : std::string();
  request.title = GameConfig::instance ? GameConfig::instance->FbInviteTitle : std::string();
  Social().AppRequest(request, Bound(this, &FacebookUtils::InviteCallback));
}

void FacebookUtils::InviteCallback(const platform::AppRequestResult& result) {
  Debug::Log(result.RawResult);
  auto it = result.ResultDictionary.find("did_complete");
  // A missing key and a value that is not a bool both give a null pointer here, so either counts
  // as not completed.
  const bool* completed = it == result.ResultDictionary.end() ? nullptr : std::get_if<bool>(&it->second);
  if (completed && *completed) {
    RewardShare();
  } else {
    Toast2(Lang::ShareFailure());
    Debug::Log(result.RawResult);
  }
}

// With a balance of 120 and an amount of 50, the balance is read back after the grant as 170 and
// the top label shows "170 G". Without a GameConfig the amount is 0, yet the message and the time
// stamp still follow.
void FacebookUtils::RewardShare() {
  int amount = GameConfig::instance ? GameConfig::instance->rewardedShareAmount : 0;
  Utils::AddCoins(amount);
  Toast2(Lang::Format(Lang::ShareSucceeded(), amount));
  int balance = Utils::GetCoins();
  if (UIManager* ui = UIManager::Instantiate.get()) {
    if (ui->rewardCoin) ui->rewardCoin->SetText(Lang::GoldText(balance));
    if (ui->hudCoin) ui->hudCoin->SetText(std::to_string(balance) + " G");
  }
  // Invites pass through here too, so a rewarded invite also starts the share wait. After a stamp
  // at 10:00, UIManager::OnShareButton shares again only once 16:00 has passed.
  platform::PlayerPrefs::SetString(Corvane::Volleyra::PrefKeys::FBInviteTime, platform::DateTime::Now().TicksText());
}
