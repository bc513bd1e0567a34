// The free-coins panel: the balance and four offers, each with its amount (watch a video, more
// games, share, buy the gold pack), over whatever screen opened it; and the title card's way in.
#include "board/GameConfig.h"
#include "screens/Lang.h"
#include "screens_kit.h"
#include "screens_scene.h"

namespace volleyra_app {

using namespace platform;
using namespace kit;
using Corvane::Volleyra::UIManager;

namespace {

// Little drawings for the four offers, made of rounded rectangles.
void VideoIcon(GameObject* at) {
  Fill(at, "Screen", {0, 4}, {70, 52}, {0.12f, 0.14f, 0.22f, 1}, 10)->borderWidth = 4;
  Fill(at, "Picture", {0, 4}, {50, 32}, UiStyle::primary, 6);
  Fill(at, "Play", {0, 4}, {16, 16}, UiStyle::text, 8);
  Fill(at, "Stand", {0, -28}, {34, 8}, UiStyle::mutedText, 4);
}
void GamesIcon(GameObject* at) {
  const Color c[] = {UiStyle::danger, UiStyle::positive, UiStyle::primary, UiStyle::secondary};
  for (int i = 0; i < 4; ++i) Fill(at, "Tile", {(i % 2 ? 17.0f : -17.0f), (i / 2 ? -17.0f : 17.0f)}, {30, 30}, c[i], 8);
}
void ShareIcon(GameObject* at) {
  Fill(at, "Link", {0, 0}, {50, 8}, UiStyle::mutedText, 4);
  Fill(at, "Link", {14, 14}, {8, 34}, UiStyle::mutedText, 4);
  for (Vector2 p : {Vector2{-24, 0}, Vector2{22, 24}, Vector2{22, -24}}) Fill(at, "Dot", p, {26, 26}, UiStyle::positive, 13);
}
void GoldIcon(GameObject* at) {
  for (int i = 0; i < 3; ++i) {
    Image* coin = Fill(at, "Coin", {-12.0f + 12 * i, -14.0f + 14 * i}, {44, 44}, UiStyle::gold, 22);
    coin->borderWidth = 4;
    coin->borderColor = {0.85f, 0.55f, 0.10f, 1};
  }
}

struct Offer {
  const char* name;
  std::string (*title)();
  void (*icon)(GameObject*);
  Color accent;
  Ref<Text> UIManager::*amount;
  void (UIManager::*action)();
};

}  // namespace

void BuildReward(ScreenBuild& b) {
  UIManager& ui = *b.ui;
  GameObject* reward = Modal(b.canvas, "Reward");
  GameObject* p = Panel(reward, "Reward Panel", {640, 960})->gameObject();
  PanelTitle(p, UiStyle::title, *b.texts, &Lang::AddGold);
  Text* hint = Label(p, "", 26, TextAnchor::MiddleCenter, UiStyle::mutedText, {0, -142}, {-40, 34}, {0, 1}, {1, 1});
  hint->resizeTextForBestFit = true;
  hint->resizeTextMinSize = 18;
  hint->resizeTextMaxSize = 26;
  b.texts->extras.push_back({hint, &Lang::FreeCoinsHint});

  // The balance in a gold-rimmed pill.
  RectTransform* pill = Box("Balance", p, {0, 276}, {340, 72});
  Image* pillImage = pill->gameObject()->AddComponent<Image>();
  pillImage->color = UiStyle::inset;
  pillImage->cornerRadius = 38;
  pillImage->borderWidth = 3;
  pillImage->borderColor = UiStyle::gold;
  pillImage->raycastTarget = false;
  // The offer's coin stack, smaller so it stays inside the rim.
  RectTransform* coins = Box("Balance Coins", pill->gameObject(), {-120, 0}, {60, 60});
  coins->transform()->SetLocalScale({0.78f, 0.78f, 1});
  GoldIcon(coins->gameObject());
  ui.rewardCoin = Label(pill->gameObject(), "0 Gold", 38, TextAnchor::MiddleCenter, UiStyle::gold, {40, 0}, {-100, 0});
  ui.rewardCoin->fontStyle = FontStyle::Bold;
  ui.rewardCoin->resizeTextForBestFit = true;
  ui.rewardCoin->horizontalOverflow = Text::HorizontalWrapMode::Overflow;  // one line, shrunk to fit
  ui.rewardCoin->resizeTextMinSize = 16;
  ui.rewardCoin->resizeTextMaxSize = 38;

  const Offer offers[] = {
      {"Watch Ads", &Lang::WatchAds, &VideoIcon, UiStyle::primary, &UIManager::watchAdsRewardText,
       &UIManager::OnShowRewardVideo},
      {"More Game", &Lang::MoreGame, &GamesIcon, UiStyle::secondary, &UIManager::moreGameRewardText, nullptr},
      {"Share", &Lang::ShareOffer, &ShareIcon, UiStyle::positive, &UIManager::shareRewardText, &UIManager::OnShareButton},
      {"Buy Gold", &Lang::BuyGold, &GoldIcon, UiStyle::gold, &UIManager::paymentReward, &UIManager::OnPurchaseButton},
  };
  // Without a list address there are no other games to get: no row for them.
  const bool promotes = !Corvane::Volleyra::GameConfig::instance || !Corvane::Volleyra::GameConfig::instance->RecommendGameUrl.empty();
  const int rows = promotes ? 4 : 3;
  float y = 166 - 73.0f * static_cast<float>(4 - rows);
  for (const Offer& o : offers) {
    if (!promotes && o.title == &Lang::MoreGame) continue;
    // The whole row is the button: an icon well, the offer's name and its amount.
    ButtonParts row = MakeButton(p, o.name, {0, y}, {560, 132}, UiStyle::row, 30);
    row.image->borderWidth = 3;
    row.image->borderColor = o.accent;
    // Between the icon well and the arrow.
    RectTransform::Of(row.label->gameObject())->SetAnchoredPosition({25, 18});
    row.label->alignment = TextAnchor::MiddleLeft;
    RectTransform::Of(row.label->gameObject())->SetSizeDelta({-230, -80});  // one line over the amount
    row.label->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
    row.label->resizeTextForBestFit = true;
    row.label->resizeTextMaxSize = 30;
    row.label->resizeTextMinSize = 18;
    b.texts->extras.push_back({row.label, o.title});
    Image* well = Fill(row.button->gameObject(), "Icon Well", {-205, 0}, {104, 104}, UiStyle::inset, 20);
    o.icon(well->gameObject());
    Text* amount = Label(row.button->gameObject(), "", 30, TextAnchor::MiddleLeft, UiStyle::gold, {40, -26}, {-200, 40});
    amount->fontStyle = FontStyle::Bold;
    ui.*o.amount = amount;
    Fill(row.button->gameObject(), "Go", {230, 0}, {56, 56}, o.accent, 28);
    Label(Box("Arrow", row.button->gameObject(), {230, 2}, {56, 56})->gameObject(), ">", 34, TextAnchor::MiddleCenter,
          UiStyle::inset)
        ->fontStyle = FontStyle::Bold;
    auto action = o.action;
    OnClick(row.button, ui, [action](UIManager& u) {
      if (action) (u.*action)();
      else u.DisplayRecommendedGamePanel(true);
    });
    y -= 146;
  }

  ButtonParts close = MakeButton(p, "Close", {0, -414}, {320, 88}, UiStyle::panelRim, 34);
  b.texts->extras.push_back({close.label, &Lang::RewardClose});
  OnClick(close.button, ui, [](UIManager& u) { u.ShowReward(false); });
  ui.reward = RectTransform::Of(reward);

  // The title card's way in: a gold "Add gold" button under the mode buttons.
  if (GameObject* card = ui.titlecard ? ui.titlecard->gameObject() : nullptr) {
    ButtonParts add = MakeButton(card, "Add Gold", {-160, -420}, {280, 84}, UiStyle::positive, 32);
    b.texts->AddGold = add.label;
    OnClick(add.button, ui, [](UIManager& u) { u.ShowReward(true); });
    b.out->addGold = add.button;
  }
  reward->SetActive(false);
}

}  // namespace volleyra_app
