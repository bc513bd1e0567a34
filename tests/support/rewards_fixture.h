/*
 * Builds a small reward scene for each test and hands the test pointers into it. SetUp starts the
 * engine, freezes the clock, picks up the scripted services, then creates the config, toast,
 * screens, ad manager and social component, and ends with one frame step. Tests drive the scripted
 * services and the clock, then read results back through the coin total and the stored stamps.
 */
#pragma once
// The few objects the reward flows touch, without the rest of the game: the economy with known
// amounts, the toast, the screen controller's two coin labels, the ad gateway and the social
// component, all on the scripted services, with a frozen local clock.
#include "board/GameConfig.h"
#include "board/Utils.h"
#include "engine_fixture.h"
#include "log_capture.h"
#include "platform/device/date_time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/services/scripted_ads.h"
#include "platform/services/scripted_purchase.h"
#include "platform/services/scripted_social.h"
#include "platform/services/services.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "screens/Toast.h"
#include "screens/UIManager.h"
#include "skills/AdManager.h"
#include "skills/FacebookUtils.h"

namespace testsupport {

class RewardsTest : public EngineTest {
 protected:
  // The amounts differ, so a change in the coin total tells which reward was paid: from the 10
  // starting coins, a video gives 40 and a share 60.
  static constexpr int kVideo = 30, kShare = 50, kPayment = 1500;

  void SetUp() override {
    EngineTest::SetUp();
    // Set before any component exists, so start-up code that reads this clock already sees the
    // fixed noon.
    platform::DateTime::SetFakeNow(platform::DateTime(2026, 12, 23, 12, 0, 0));
    services = &platform::Services::Current();
    ads = services->AdsAs<platform::ScriptedAds>();
    social = services->SocialAs<platform::ScriptedSocial>();
    store = services->PurchaseAs<platform::ScriptedPurchase>();
    store->catalogue = {{"gold.pack", "Pile of Gold", "$1.99"}};

    platform::GameObject* cfg = Make("GameConfig");
    // Kept inactive while the fields are filled in, so activation finds the test amounts and not
    // the defaults.
    cfg->SetActive(false);
    config = cfg->AddComponent<GameConfig>();
    config->rewardedVideoAmount = kVideo;
    config->rewardedShareAmount = kShare;
    config->paymentRewardAmount = kPayment;
    config->PackageName = "com.example.volleyra";
    config->FbInviteMessage = "Beat my level!";
    config->FbInviteTitle = "Play with me";
    cfg->SetActive(true);  // the first-run grant: 10 coins

    Make("Toast")->AddComponent<Toast>();
    platform::GameObject* screens = Make("Screens");
    // Stays inactive until the config, toast, ad manager and social component exist and its own
    // labels and panels are assigned.
    screens->SetActive(false);
    ui = screens->AddComponent<Corvane::Volleyra::UIManager>();
    ui->hudCoin = Make("HUD Coins", screens->transform())->AddComponent<platform::Text>();
    ui->rewardCoin = Make("Reward Coins", screens->transform())->AddComponent<platform::Text>();
    ui->reward = Make("Reward Panel", screens->transform())->AddComponent<platform::RectTransform>();
    ui->rateUsPanel = Make("Rate Us Panel", screens->transform())->AddComponent<platform::RectTransform>();
    // Must match the id in the store catalogue above.
    ui->goldPackProductId = "gold.pack";

    platform::GameObject* adsObject = Make("AdManager");
    adsObject->SetActive(false);
    adManager = adsObject->AddComponent<AdManager>();
    adsObject->SetActive(true);
    facebook = Make("FacebookUtils")->AddComponent<FacebookUtils>();
    screens->SetActive(true);
    Step();
  }
  void TearDown() override {
    // The fake time is static and would otherwise carry over into later tests.
    platform::DateTime::SetFakeNow(std::nullopt);
    EngineTest::TearDown();
  }

  static int Coins() { return Corvane::Volleyra::Utils::GetCoins(); }
  // A key that was never written reads as "0".
  static std::string Stamp(const char* key) { return platform::PlayerPrefs::GetString(key, "0"); }
  static void SetStamp(const char* key, platform::DateTime t) { platform::PlayerPrefs::SetString(key, t.TicksText()); }
  static platform::DateTime Now() { return platform::DateTime::Now(); }
  // Moves only the clock; no frame is stepped here.
  static void Advance(platform::TimeSpan by) { platform::DateTime::AdvanceFakeNow(by); }

  LogCapture log;
  // Null until SetUp fills them; the fixture never deletes them.
  platform::Services* services = nullptr;
  platform::ScriptedAds* ads = nullptr;
  platform::ScriptedSocial* social = nullptr;
  platform::ScriptedPurchase* store = nullptr;
  GameConfig* config = nullptr;
  Corvane::Volleyra::UIManager* ui = nullptr;
  AdManager* adManager = nullptr;
  FacebookUtils* facebook = nullptr;
};

}  // namespace testsupport
