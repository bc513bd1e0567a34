/*
 * Serves the game's own ads through the AdService interfaces, with no network behind them. A load
 * is a timer: PendingFill marks the ad as loaded when the delay has passed, unless a newer load or
 * a Destroy came first. Show then draws a banner strip or a full-screen card on one shared
 * overlay, and HouseAdCard runs the card's clock. Rewarded events go through Later, which posts
 * them to the main thread and drops them if the placement has been destroyed. The placements hold
 * the shared state jointly with the provider.
 */
#include "platform/services/house_ads.h"

#include "platform/services/house_ad_card.h"
#include "platform/services/main_thread.h"
#include "platform/services/service_ui.h"

namespace platform {

using namespace service_ui;

// What the placements share with their provider: the overlay, the card and the banner on it.
struct HouseAds::Shared {
  // Handed to Overlay by OverlayOf, so banner and cards end up on the same overlay.
  Ref<GameObject> overlay;
  // The card shown last; a newer Show replaces the reference.
  Ref<HouseAdCard> card;
  Ref<GameObject> banner;
};

namespace {

// Posted work checks this token, so a placement destroyed meanwhile is left alone.
using Alive = std::shared_ptr<int>;
// Runs fn on the main thread after the delay, provided the owner of the token still exists. Work
// that captures a bare this relies on that check, so the token must belong to the same object.
template <class Fn>
void Later(const Alive& alive, double seconds, Fn fn) {
  // Weak on purpose: a strong copy would keep the token alive, and the check would never see its
  // owner gone.
  std::weak_ptr<int> weak = alive;
  PostToMainThread(
      [weak, fn = std::move(fn)]() mutable {
        if (!weak.expired()) fn();
      },
      seconds);
}

// A load fills after the house's delay; a newer load or a destroy drops the one in flight.
class PendingFill {
 public:
  // Starts a load and outdates the one before it. If a second Start comes before the first has
  // filled, the generation goes from 1 to 2; the first timer still fires, finds 1 against 2 and
  // returns without calling its onFilled.
  template <class Fn>
  void Start(const Alive& alive, double seconds, Fn onFilled) {
    loaded = false;
    const int gen = ++generation_;
    // Captures this, so alive has to be the token of the object that holds this PendingFill.
    Later(alive, seconds, [this, gen, onFilled = std::move(onFilled)]() mutable {
      if (gen != generation_) return;
      // Set before the callback, so a listener that asks IsLoaded() at once gets true.
      loaded = true;
      onFilled();
    });
  }
  // The timer itself is not cancelled; moving the generation on makes it do nothing when it fires.
  void Drop() {
    loaded = false;
    ++generation_;
  }
  bool loaded = false;

 private:
  int generation_ = 0;
};

GameObject* OverlayOf(HouseAds::Shared& s) { return Overlay(s.overlay, "House Ads", 900); }

// The full-screen card both kinds of full-screen ad start from: an opaque backdrop that takes
// every press, an "AD" badge and a title.
GameObject* CardBase(HouseAds::Shared& s, const std::string& name, const std::string& title, Color backdrop) {
  RectTransform* root = Fill(OverlayOf(s), name);
  root->gameObject()->AddComponent<Image>()->color = backdrop;
  GameObject* go = root->gameObject();
  Box(go, "Glow", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 60}, {640, 640}, Color{1, 1, 1, 0.05f}, 320);
  Image* badge = Box(go, "AD Badge", {0, 1}, {0, 1}, {70, -60}, {84, 44}, UiStyle::gold, 10);
  Label(badge->gameObject(), Say("AD"), 26, UiStyle::inset, TextAnchor::MiddleCenter, {0, 0}, {1, 1}, {}, {})->fontStyle =
      FontStyle::Bold;
  Text* t = Label(go, title, 52, UiStyle::title, TextAnchor::MiddleCenter, {0, 1}, {1, 1}, {0, -190}, {-80, 130});
  t->fontStyle = FontStyle::Bold;
  t->outlineWidth = 2;
  return go;
}

// Takes the lines in turn: with three lines, next gives 0, 1, 2 and then 0 again. An empty list
// returns the fallback and leaves next alone, and also avoids a modulo by zero.
std::string Pick(const std::vector<std::string>& lines, int& next, const char* fallback) {
  if (lines.empty()) return fallback;
  return lines[static_cast<size_t>(next++) % lines.size()];
}

// A banner has two independent conditions, wanted by the game and filled by a load, which may come
// in either order. LoadAd, Show, Hide and the fill each change their part and call Refresh, which
// works out the strip's state from both.
class HouseBanner final : public BannerView {
 public:
  HouseBanner(std::shared_ptr<HouseAds::Shared> s, const HouseAdSettings& settings, AdSize size)
      : shared_(std::move(s)), settings_(settings), size_(size) {}

  void LoadAd(const AdRequest&) override {
    fill_.Start(alive_, settings_.fillSeconds, [this] {
      // The line changes at the fill and not at the request, so the old text stays up while a
      // reload is pending.
      line_ = Pick(settings_.bannerLines, next_, "Volleyra: bricks, balls and a monster");
      Refresh();
    });
    Refresh();
  }
  void Show() override {
    visible_ = true;
    Refresh();
  }
  void Hide() override {
    visible_ = false;
    Refresh();
  }
  void Destroy() override {
    visible_ = false;
    fill_.Drop();
    // Without this, the old line would let a later Show bring the strip back before a new load has
    // filled.
    line_.clear();
    // Qualified because the member function Destroy hides the free function of the same name.
    if (GameObject* b = shared_->banner.get()) platform::Destroy(b);
    shared_->banner = nullptr;
  }

 private:
  // The strip shows once a load has filled and while the game wants it shown; a reload keeps the
  // line it has until the new one fills, as a network banner does, so the strip never blinks out.
  void Refresh() {
    // During a reload loaded is false but line_ still has its text, so the strip stays. Before the
    // first fill both fail and nothing shows.
    bool show = visible_ && (fill_.loaded || !line_.empty());
    GameObject* strip = shared_->banner.get();
    // Built the first time it must be seen; after that it is switched on and off. Its centre sits
    // at half its height, so a 110-unit strip is centred at 55 and rests on the bottom edge.
    if (show && !strip) {
      Image* bg = Box(OverlayOf(*shared_), "Banner", {0.5f, 0}, {0.5f, 0}, {0, size_.height / 2},
                      {size_.width, size_.height}, Color{0.10f, 0.12f, 0.20f, 0.97f}, 0);
      bg->borderWidth = 2;
      bg->borderColor = UiStyle::secondary;
      strip = bg->gameObject();
      Image* badge = Box(strip, "AD Badge", {0, 0.5f}, {0, 0.5f}, {50, 0}, {64, 36}, UiStyle::gold, 8);
      Label(badge->gameObject(), Say("AD"), 22, UiStyle::inset, TextAnchor::MiddleCenter, {0, 0}, {1, 1}, {}, {});
      Text* t = Label(strip, "", 30, UiStyle::text, TextAnchor::MiddleLeft, {0, 0}, {1, 1}, {60, 0}, {-150, 0});
      t->fontStyle = FontStyle::Bold;
      t->resizeTextForBestFit = true;
      t->resizeTextMaxSize = 30;
      label_ = t;
      shared_->banner = strip;
    }
    if (strip) strip->SetActive(show);
    if (Text* t = label_.get(); t && show) t->SetText(Say(line_));
  }

  std::shared_ptr<HouseAds::Shared> shared_;
  HouseAdSettings settings_;
  AdSize size_;
  Ref<Text> label_;
  Alive alive_ = std::make_shared<int>(0);
  PendingFill fill_;
  bool visible_ = false;
  int next_ = 0;
  std::string line_;
};

// What both full-screen ads share: a load fills after the house's delay and stays loaded until the
// ad is shown; a newer load or a destroy drops the one in flight.
template <class Placement>
class HouseFullScreenAd : public Placement {
 public:
  HouseFullScreenAd(std::shared_ptr<HouseAds::Shared> s, const HouseAdSettings& settings)
      : shared_(std::move(s)), settings_(settings) {}
  bool IsLoaded() const override { return fill_.loaded; }
  void LoadAd(const AdRequest&) override {
    // OnFilled is the hook for the kind of ad: the interstitial keeps the empty default, while the
    // rewarded ad raises OnAdLoaded.
    fill_.Start(alive_, settings_.fillSeconds, [this] { OnFilled(); });
  }
  // Stops a pending load and forgets a finished one. A card already on screen is not touched; its
  // own button closes it.
  void Destroy() override { fill_.Drop(); }

 protected:
  virtual void OnFilled() {}

  std::shared_ptr<HouseAds::Shared> shared_;
  HouseAdSettings settings_;
  Alive alive_ = std::make_shared<int>(0);
  PendingFill fill_;
};

// Shows a still picture of the game with a close button that HouseAdCard hides until the delay has
// passed. A Show without a finished load does nothing, as this interface has no event to report
// it.
class HouseInterstitial final : public HouseFullScreenAd<InterstitialAd> {
 public:
  using HouseFullScreenAd::HouseFullScreenAd;
  void Show() override {
    if (!fill_.loaded) return;
    // One load pays for one showing. No load can be in flight while loaded is true, so clearing
    // the flag is enough and the generation can stay.
    fill_.loaded = false;
    std::string line = Say(Pick(settings_.interstitialLines, next_, "Survival mode: how long can you last?"));
    GameObject* go = CardBase(*shared_, "Interstitial Card", line, Color{0.05f, 0.06f, 0.12f, 1});
    // A little board: rows of bright bricks with a ball on its way up.
    const Color colours[] = {{0.95f, 0.35f, 0.40f, 1}, {0.98f, 0.66f, 0.22f, 1}, {0.36f, 0.80f, 0.45f, 1},
                             {0.30f, 0.62f, 0.98f, 1}, {0.70f, 0.45f, 0.95f, 1}};
    for (int row = 0; row < 5; ++row)
      for (int col = 0; col < 6; ++col) {
        // Leaves gaps so the board looks played: the diagonal from row 0, column 0 to row 4,
        // column 4, plus row 0, column 5. That makes 24 bricks of 30.
        if ((row * 7 + col * 3) % 5 == 0) continue;
        Image* brick = Box(go, "Brick", {0.5f, 0.5f}, {0.5f, 0.5f}, {-250 + 100.0f * col, 260 - 96.0f * row}, {88, 84},
                           colours[(row + col) % 5], 14);
        // The numbers look random but are the same each time, from 3 to 19: row 1, column 2 gives
        // 3 + 25 % 17 = 11.
        Label(brick->gameObject(), std::to_string(3 + (row * 11 + col * 7) % 17), 36, UiStyle::inset,
              TextAnchor::MiddleCenter, {0, 0}, {1, 1}, {}, {})
            ->fontStyle = FontStyle::Bold;
      }
    Box(go, "Ball", {0.5f, 0.5f}, {0.5f, 0.5f}, {40, -260}, {40, 40}, UiStyle::text, 20);
    Label(go, Say("Play it now in Volleyra"), 34, UiStyle::mutedText, TextAnchor::MiddleCenter, {0, 0}, {1, 0}, {0, 200},
          {-80, 60});
    auto* card = go->AddComponent<HouseAdCard>();
    card->duration = settings_.interstitialCloseDelay;
    // The button holds a Ref instead of a pointer, so a press after the card has gone finds null
    // and does nothing.
    Ref<GameObject> self(go);
    Button* close = MakeButton(go, Say("Close"), {1, 1}, {-110, -60}, {170, 70}, UiStyle::row, [self] {
      if (GameObject* g = self.get()) platform::Destroy(g);
    });
    card->closeButton = close;
    shared_->card = card;
  }

 private:
  int next_ = 0;
};

// Reports its whole course by events. A fill raises OnAdLoaded; Show posts OnAdOpening or
// OnAdFailedToShow; the end of the countdown posts the reward; the button posts OnAdClosed.
// Skipping early closes the card before its countdown ends, so OnAdClosed then comes without a
// reward.
class HouseRewarded final : public HouseFullScreenAd<RewardedAd> {
 public:
  using HouseFullScreenAd::HouseFullScreenAd;
  void Show() override {
    if (!fill_.loaded) {
      Later(alive_, 0, [this] { OnAdFailedToShow("The video is not ready yet"); });
      return;
    }
    // Cleared before the card opens, so a second Show without a new load reports a failure instead
    // of stacking another card.
    fill_.loaded = false;
    Open();
    Later(alive_, 0, [this] { OnAdOpening(); });
  }

 private:
  void OnFilled() override { OnAdLoaded(); }
  void Open() {
    GameObject* go = CardBase(*shared_, "Rewarded Card", Say(settings_.rewardedTitle), Color{0.07f, 0.05f, 0.13f, 1});
    auto* card = go->AddComponent<HouseAdCard>();
    card->rewarded = true;
    card->duration = settings_.rewardedSeconds;

    // Floating coins behind the monster.
    for (int i = 0; i < 4; ++i) {
      Image* c = Box(go, "Coin", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {56, 56}, UiStyle::gold, 28);
      c->borderWidth = 4;
      c->borderColor = Color{0.85f, 0.6f, 0.1f, 1};
      // The index matters: HouseAdCard::Animate sets a coin's column and phase from it.
      card->coins[i] = RectTransform::Of(c->gameObject());
    }
    // The monster: a round body with horns, two big eyes, a toothy grin and feet.
    RectTransform* stage = service_ui::Rect(go, "Stage", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, {400, 500});
    Image* shadow = Box(stage->gameObject(), "Shadow", {0.5f, 0}, {0.5f, 0}, {0, 30}, {260, 44}, Color{0, 0, 0, 0.45f}, 22);
    card->shadow = RectTransform::Of(shadow->gameObject());
    Image* body = Box(stage->gameObject(), "Body", {0.5f, 0}, {0.5f, 0}, {0, 40}, {300, 300}, UiStyle::danger, 150);
    RectTransform* bodyRt = RectTransform::Of(body->gameObject());
    // The pivot moves to the bottom edge so that the squash in Animate changes the height from the
    // feet up and the monster stays on its shadow.
    bodyRt->SetPivot({0.5f, 0});
    card->body = bodyRt;
    card->bodyImage = body;
    GameObject* b = body->gameObject();
    for (float x : {-95.0f, 95.0f}) {
      Box(b, "Horn", {0.5f, 1}, {0.5f, 1}, {x, 10}, {44, 80}, Color{0.98f, 0.92f, 0.75f, 1}, 20);
      Box(b, "Foot", {0.5f, 0}, {0.5f, 0}, {x * 0.8f, -6}, {90, 44}, Color{0.2f, 0.12f, 0.25f, 1}, 22);
    }
    Box(b, "Belly", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {180, 120}, Color{1, 1, 1, 0.18f}, 60);
    for (int side = 0; side < 2; ++side) {
      // The size matches the open eye in Animate, which sets 74 x 84 again after each blink.
      Image* eye = Box(b, "Eye", {0.5f, 0.5f}, {0.5f, 0.5f}, {side ? 62.0f : -62.0f, 50}, {74, 84}, UiStyle::text, 37);
      Image* pupil = Box(eye->gameObject(), "Pupil", {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {34, 38}, UiStyle::inset, 17);
      (side ? card->rightEye : card->leftEye) = RectTransform::Of(eye->gameObject());
      (side ? card->rightPupil : card->leftPupil) = RectTransform::Of(pupil->gameObject());
    }
    Image* mouth = Box(b, "Mouth", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -30}, {150, 46}, Color{0.15f, 0.04f, 0.08f, 1}, 22);
    for (float x : {-40.0f, 40.0f})
      Box(mouth->gameObject(), "Tooth", {0.5f, 1}, {0.5f, 1}, {x, -10}, {22, 22}, UiStyle::text, 6);

    // Countdown, progress and the button that skips or collects.
    Image* pill = Box(go, "Countdown", {0.5f, 0}, {0.5f, 0}, {0, 330}, {360, 70}, Color{0, 0, 0, 0.55f}, 35);
    card->countdown = Label(pill->gameObject(), "", 32, UiStyle::gold, TextAnchor::MiddleCenter, {0, 0}, {1, 1}, {}, {});
    card->countdown->fontStyle = FontStyle::Bold;
    Box(go, "Track", {0.5f, 0}, {0.5f, 0}, {0, 270}, {560, 18}, UiStyle::inset, 9);
    Image* bar = Box(go, "Progress", {0.5f, 0}, {0.5f, 0}, {0, 270}, {560, 18}, UiStyle::gold, 9);
    // Only the filled type draws by fillAmount, which Update raises from 0 to 1.
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0;
    card->progress = bar;
    Label(go, Say("Watch to the end to earn your reward"), 26, UiStyle::mutedText, TextAnchor::MiddleCenter, {0, 0}, {1, 0},
          {0, 220}, {-80, 40});
    Ref<HouseAdCard> cardRef(card);
    Button* close = MakeButton(go, Say("Skip"), {0.5f, 0}, {0, 120}, {360, 96}, UiStyle::row, [this, cardRef] { Close(cardRef); });
    card->closeButton = close;
    // Kept so that the card can change the caption from "Skip" to "Collect" when the countdown
    // ends.
    card->closeCaption = close->GetComponentInChildren<Text>();
    // The card calls this once, and the reward is then posted, so the game's handler does not run
    // inside the card's Update.
    card->onCountdownEnded = [this] {
      Later(alive_, 0, [this] { OnUserEarnedReward(Reward{1, "coins"}); });
    };
    shared_->card = card;
  }

  // Serves both "Skip" and "Collect". The card is hidden at once and then destroyed; OnAdClosed is
  // posted even if the card had already gone.
  void Close(const Ref<HouseAdCard>& card) {
    if (HouseAdCard* c = card.get()) {
      c->gameObject()->SetActive(false);
      platform::Destroy(c->gameObject());
    }
    Later(alive_, 0, [this] { OnAdClosed(); });
  }
};

}  // namespace

// Placements copy the settings and share ownership of Shared, so they can outlive this provider.
HouseAds::HouseAds(HouseAdSettings settings) : settings_(std::move(settings)), shared_(std::make_shared<Shared>()) {}
HouseAds::~HouseAds() = default;

void HouseAds::Initialize(std::function<void()> onComplete) {
  // Nothing has to start up, but completion is still posted, so the caller's code after Initialize
  // is not overtaken by it.
  if (onComplete) PostToMainThread(std::move(onComplete));
}

// The ad unit identifier and position are ignored: house ads have one source, and the strip is
// placed at the bottom.
std::unique_ptr<BannerView> HouseAds::CreateBannerView(const std::string&, AdSize size, AdPosition) {
  return std::make_unique<HouseBanner>(shared_, settings_, size);
}
std::unique_ptr<InterstitialAd> HouseAds::CreateInterstitial(const std::string&) {
  return std::make_unique<HouseInterstitial>(shared_, settings_);
}
std::unique_ptr<RewardedAd> HouseAds::CreateRewardedAd(const std::string&) {
  return std::make_unique<HouseRewarded>(shared_, settings_);
}

// Goes through OverlayOf, as the ads do, while card() and bannerStrip() just read the references
// and give null when there is nothing to show.
GameObject* HouseAds::overlay() { return OverlayOf(*shared_); }
HouseAdCard* HouseAds::card() const { return shared_->card.get(); }
GameObject* HouseAds::bannerStrip() const { return shared_->banner.get(); }

}  // namespace platform
