// The shop: a card over whatever screen is up, with the balance and a free-coins button at the
// top and a scrolling list below it: the seven upgrades first (icon, what it raises, a bar of five
// marks, the next level's price on its buy button, "MAX" once full), then the four skill items
// (icon with its stock, what it does, price). Shop buttons join the title card, the game-over
// panel and the pause panel; a coin counter joins the title card.
#include "app/scene/KeepsBannerStrip.h"
#include "screens/Lang.h"
#include "screens_kit.h"
#include "screens_scene.h"
#include "skill_icons.h"
#include "skills/CoinBallance.h"
#include "skills/ShopHud.h"

namespace volleyra_app {

using namespace platform;
using namespace kit;
using Corvane::Volleyra::UIManager;

namespace {

constexpr float kRowHeight = 150;
constexpr float kRowWidth = 600;
const Color kRow{0.16f, 0.18f, 0.25f, 1};
const Color kBuy{0.30f, 0.78f, 0.45f, 1};
const Color kMark = UiStyle::gold;
const Color kSlot{0.08f, 0.09f, 0.13f, 1};

Image* Icon(GameObject* parent, SkillIcon icon, Vector2 at, float size) {
  Image* well = Fill(parent, "Icon Well", at, {size + 16, size + 16}, {0.09f, 0.10f, 0.15f, 1}, (size + 16) * 0.5f);
  Image* picture = Fill(well->gameObject(), "Icon", {0, 0}, {size, size}, Color::white());
  picture->sprite = MakeSkillIcon(icon, 128);
  return well;
}

GameObject* Row(GameObject* list, const std::string& name) {
  RectTransform* rt = Rect(name, list, {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {kRowWidth, kRowHeight});
  Image* bg = rt->gameObject()->AddComponent<Image>();
  bg->color = kRow;
  bg->cornerRadius = UiStyle::rowRadius + 6;
  bg->raycastTarget = false;  // a drag on a row scrolls the list
  return rt->gameObject();
}

Text* Description(GameObject* row, float y) {
  Text* t = Label(row, "", 22, TextAnchor::UpperLeft, UiStyle::text, {-38, y}, {270, 64}, {0.5f, 0.5f}, {0.5f, 0.5f});
  t->fontStyle = FontStyle::Bold;
  // Two lines at most, above the level bar: the longer texts shrink a little.
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 15;
  t->resizeTextMaxSize = 22;
  return t;
}

// The buy button: green, with the price on it; `operation` is the shop's handler.
GameObject* BuyButton(GameObject* row, ShopHud* shop, const char* operation, Ref<Text>& priceLabel) {
  ButtonParts buy = MakeButton(row, "Buy", {196, 0}, {184, 84}, kBuy, 28);
  Image* coin = Fill(buy.button->gameObject(), "Coin", {-66, 0}, {32, 32}, Color::white());
  coin->sprite = MakeSkillIcon(SkillIcon::AddCoin, 64);
  // The caption is the price, filled in when the shop comes up.
  Text* price = buy.label;
  price->SetText("0 Gold");
  price->fontSize = 25;
  RectTransform* priceRect = RectTransform::Of(price->gameObject());
  priceRect->SetAnchoredPosition({16, 0});
  priceRect->SetSizeDelta({-40, 0});
  price->horizontalOverflow = Text::HorizontalWrapMode::Overflow;
  price->fontStyle = FontStyle::Bold;
  price->outlineWidth = 1.5f;
  price->outlineColor = {0, 0.2f, 0.05f, 0.6f};
  priceLabel = price;
  buy.button->Bind(Button::Trigger::Click, shop, operation);
  return buy.button->gameObject();
}

struct UpgradeSpec {
  const char* name;
  SkillIcon icon;
  Ref<Text> UIText::*text;
  Ref<Text> ShopHud::*price;
  Ref<QtyBar> ShopHud::*bar;
  Ref<GameObject> ShopHud::*button;
  const char* operation;
};

void UpgradeRow(GameObject* list, ShopHud* shop, UIText* texts, const UpgradeSpec& u) {
  GameObject* row = Row(list, std::string(u.name) + " Upgrade");
  Icon(row, u.icon, {-230, 0}, 96);
  texts->*u.text = Description(row, 26);

  // Five slots, and the lit marks over them, under the description and clear of the buy button.
  RectTransform* barRect = Box("Level Bar", row, {-38, -40}, {270, 26});
  auto* bar = barRect->gameObject()->AddComponent<QtyBar>();
  for (int i = 0; i < 5; ++i) {
    Vector2 at{-108.0f + 54.0f * i, 0};
    Fill(barRect->gameObject(), "Slot", at, {44, 18}, kSlot, 9);
    Image* mark = Fill(barRect->gameObject(), "Mark", at, {40, 14}, kMark, 7);
    bar->img.emplace_back(mark);
  }
  shop->*u.bar = bar;

  Text* full = Label(row, "MAX", 30, TextAnchor::MiddleCenter, UiStyle::gold, {196, 0}, {184, 84}, {0.5f, 0.5f},
                     {0.5f, 0.5f});
  full->fontStyle = FontStyle::Bold;
  texts->extras.push_back({full, &Lang::ShopMax});
  shop->*u.button = BuyButton(row, shop, u.operation, shop->*u.price);
}

struct ItemSpec {
  const char* name;
  SkillIcon icon;
  Ref<Text> UIText::*text;
  Ref<Text> ShopHud::*price;
  Ref<Text> ShopHud::*qty;
  const char* operation;
};

void ItemRow(GameObject* list, ShopHud* shop, UIText* texts, const ItemSpec& it) {
  GameObject* row = Row(list, std::string(it.name) + " Item");
  Image* well = Icon(row, it.icon, {-230, 0}, 96);
  Image* badge = Fill(well->gameObject(), "Stock", {40, -40}, {50, 40}, {0.05f, 0.06f, 0.09f, 0.95f}, 20);
  badge->borderWidth = 2;
  badge->borderColor = UiStyle::panelRim;
  Text* qty = Label(badge->gameObject(), "0", 24, TextAnchor::MiddleCenter, UiStyle::text);
  qty->fontStyle = FontStyle::Bold;
  shop->*it.qty = qty;
  texts->*it.text = Description(row, 0);
  BuyButton(row, shop, it.operation, shop->*it.price);
}

Text* SectionHeader(GameObject* list, std::string (*text)(), UIText* texts) {
  RectTransform* rt = Rect("Section", list, {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {kRowWidth, 56});
  Text* t = Label(rt->gameObject(), "", 30, TextAnchor::LowerLeft, UiStyle::mutedText, {12, 0}, {-24, 0});
  t->fontStyle = FontStyle::Bold;
  texts->extras.push_back({t, text});
  return t;
}

// A child placed from its parent's centre (`halfHeight` above it being the top) keeps its distance
// from the top edge as the parent grows or shrinks.
void TopAnchored(GameObject* go, float halfHeight) {
  RectTransform* rt = RectTransform::Of(go);
  Vector2 at = rt->anchoredPosition();
  rt->SetAnchors({0.5f, 1}, {0.5f, 1});
  rt->SetAnchoredPosition({at.x, at.y - halfHeight});
}

// A round "x" button.
Button* CloseButton(GameObject* parent, Vector2 at) {
  ButtonParts close = MakeButton(parent, "Close", at, {76, 76}, {0.22f, 0.25f, 0.34f, 1});
  close.image->cornerRadius = 38;
  close.label->SetText("\u00D7");
  close.label->fontSize = 54;
  RectTransform::Of(close.label->gameObject())->SetAnchoredPosition({0, 3});
  return close.button;
}

// Opens the shop from a screen's button.
void ShopButtonOn(GameObject* parent, UIManager* ui, Vector2 at, Vector2 size, Ref<Text>& label) {
  if (!parent) return;
  ButtonParts open = MakeButton(parent, "Shop", at, size, UiStyle::secondary, 34);
  RectTransform::Of(open.label->gameObject())->SetAnchoredPosition({22, 0});
  Image* icon = Fill(open.button->gameObject(), "Icon", {-size.x * 0.5f + 42, 0}, {48, 48}, Color::white());
  icon->sprite = MakeSkillIcon(SkillIcon::AddCoin, 64);
  label = open.label;
  Ref<UIManager> uiRef(ui);
  OnClick(open.button, ui, [uiRef] {
    if (uiRef) uiRef->DisplayShop(true);
  });
}

}  // namespace

void BuildShop(ScreenBuild& b) {
  UIManager& ui = *b.ui;
  UIText* texts = b.texts;
  GameObject* screen = Modal(b.canvas, "Shop");
  auto* shop = screen->AddComponent<ShopHud>();
  ui.ShopHud = shop;
  // The card stands 50 inside the screen's top and bottom edges and over the banner's strip when
  // one shows; its list takes whatever height is left.
  Image* card = Panel(screen, "Shop Panel", {680, 1180});
  RectTransform* cardRect = RectTransform::Of(card->gameObject());
  cardRect->Place({0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {680, -100});
  cardRect->SetOffsetMin({-340, 50});
  auto* strip = screen->AddComponent<KeepsBannerStrip>();
  strip->target = cardRect;
  strip->bottom = 50;
  GameObject* p = card->gameObject();

  Text* title = Label(p, "Shop", 54, TextAnchor::MiddleLeft, UiStyle::title, {40, -60}, {-120, 80}, {0, 1}, {1, 1});
  title->fontStyle = FontStyle::Bold;
  title->outlineWidth = 2;
  texts->extras.push_back({title, &Lang::Shop});
  Button* close = CloseButton(p, {280, 528});
  TopAnchored(close->gameObject(), 590);
  Ref<UIManager> uiRef(&ui);
  OnClick(close, &ui, [uiRef] {
    if (uiRef) uiRef->DisplayShop(false);
  });

  // Balance and the free-coins button.
  RectTransform* balanceRow = Box("Balance", p, {0, 430}, {600, 86});
  TopAnchored(balanceRow->gameObject(), 590);
  Image* pill = Fill(balanceRow->gameObject(), "Pill", {-110, 0}, {380, 76}, UiStyle::inset, 38);
  Image* coin = Fill(pill->gameObject(), "Coin", {-150, 0}, {56, 56}, Color::white());
  coin->sprite = MakeSkillIcon(SkillIcon::AddCoin, 64);
  Text* gold = Label(pill->gameObject(), "0 Gold", 34, TextAnchor::MiddleLeft, UiStyle::gold, {40, 0}, {-120, 0});
  gold->fontStyle = FontStyle::Bold;
  gold->resizeTextForBestFit = true;
  gold->horizontalOverflow = Text::HorizontalWrapMode::Overflow;  // one line, shrunk to fit
  gold->resizeTextMinSize = 16;
  gold->resizeTextMaxSize = 34;
  shop->Gold = gold;
  ButtonParts addGold = MakeButton(balanceRow->gameObject(), "Add gold", {196, 0}, {200, 76}, UiStyle::positive, 28);
  texts->ShopAddGold = addGold.label;
  shop->RewardBtn = addGold.button->gameObject();
  OnClick(addGold.button, &ui, [uiRef] {
    if (uiRef) uiRef->ShowReward(true);
  });

  // The list, clipped to its well.
  RectTransform* view = Rect("Items", p, {0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {640, 0});
  view->SetOffsetMin({-320, 65});
  view->SetOffsetMax({320, -215});
  Image* well = view->gameObject()->AddComponent<Image>();
  well->color = UiStyle::inset;
  well->cornerRadius = 24;
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* viewport = Rect("Viewport", view->gameObject(), {0, 0}, {1, 1}, {0, 1}, {0, 0}, {0, 0});
  viewport->SetOffsetMin({10, 10});
  viewport->SetOffsetMax({-10, -10});
  RectTransform* content = Rect("Content", viewport->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* stack = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  stack->padding = {0, 0, 4, 10};
  stack->spacing = 12;
  stack->childAlignment = TextAnchor::UpperCenter;
  stack->childControlWidth = false;
  stack->childControlHeight = false;
  stack->childForceExpandWidth = false;
  stack->childForceExpandHeight = false;
  content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = content;
  scroll->viewport = viewport;
  shop->ScrollRectItems = scroll;
  GameObject* list = content->gameObject();

  // Upgrades in the order the hint looks at them, then the items the skill bar spends.
  SectionHeader(list, &Lang::ShopUpgrades, texts);
  const UpgradeSpec upgrades[] = {
      {"AddCoin", SkillIcon::AddCoin, &UIText::AddCoinProb, &ShopHud::AddCoint_Prob_Price, &ShopHud::AddCoint_Prob_Bar,
       &ShopHud::AddCoint_Prob_Btn, "BuyAddCoinProbably"},
      {"AddBall", SkillIcon::AddBall, &UIText::AddBallProb, &ShopHud::AddBall_Prob_Price, &ShopHud::AddBall_Prob_Bar,
       &ShopHud::AddBall_Prob_Btn, "BuyAddBallProbably"},
      {"HLazer", SkillIcon::HLazer, &UIText::HLazerProb, &ShopHud::HLazer_Prob_Price, &ShopHud::HLazer_Prob_Bar,
       &ShopHud::HLazer_Prob_Btn, "BuyHLazerProbably"},
      {"VLazer", SkillIcon::VLazer, &UIText::VLazerProb, &ShopHud::VLazer_Prob_Price, &ShopHud::VLazer_Prob_Bar,
       &ShopHud::VLazer_Prob_Btn, "BuyVLazerProbably"},
      {"Bomb", SkillIcon::Bomb, &UIText::BombProb, &ShopHud::Bomb_Prob_Price, &ShopHud::Bomb_Prob_Bar,
       &ShopHud::Bomb_Prob_Btn, "BuyBombProbably"},
      {"GridUp", SkillIcon::GridUp, &UIText::GridUpProb, &ShopHud::GridUp_Prob_Price, &ShopHud::GridUp_Prob_Bar,
       &ShopHud::GridUp_Prob_Btn, "BuyGridUpProbably"},
      {"X2Damage", SkillIcon::X2Damage, &UIText::X2Prob, &ShopHud::X2Damage_Prob_Price, &ShopHud::X2Damage_Prob_Bar,
       &ShopHud::X2Damage_Prob_Btn, "BuyX2DamageProbably"},
  };
  for (const UpgradeSpec& u : upgrades) UpgradeRow(list, shop, texts, u);

  SectionHeader(list, &Lang::ShopItems, texts);
  const ItemSpec items[] = {
      {"HLazer", SkillIcon::HLazer, &UIText::HLazerItem, &ShopHud::HLazer_Item_Price, &ShopHud::HLazer_Item_Qty,
       "BuyHLazerItem"},
      {"VLazer", SkillIcon::VLazer, &UIText::VLazerItem, &ShopHud::VLazer_Item_Price, &ShopHud::VLazer_Item_Qty,
       "BuyVLazerItem"},
      {"Bomb", SkillIcon::Bomb, &UIText::BombItem, &ShopHud::Bomb_Item_Price, &ShopHud::Bomb_Item_Qty, "BuyBombItem"},
      {"X2Damage", SkillIcon::X2Damage, &UIText::X2Item, &ShopHud::X2Damage_Item_Price, &ShopHud::X2Damage_Item_Qty,
       "BuyX2DamageItem"},
  };
  for (const ItemSpec& it : items) ItemRow(list, shop, texts, it);

  // Ways in: the title card, the game-over panel and the pause panel.
  auto host = [](const Ref<RectTransform>& panel) { return panel ? panel->gameObject() : nullptr; };
  ShopButtonOn(host(ui.titlecard), &ui, {0, -300}, {300, 96}, texts->Shop);
  ShopButtonOn(host(ui.gameOver), &ui, {0, -480}, {300, 90}, texts->GOShop);
  ShopButtonOn(host(ui.pausePanel), &ui, {0, -226}, {300, 90}, texts->PauseShop);
  if (GameObject* card = host(ui.titlecard)) {
    // The balance on the title card, kept current while it shows.
    RectTransform* pillRect = Rect("Coins", card, {1, 1}, {1, 1}, {1, 0.5f}, {-24, -60}, {200, 60});
    Image* titlePill = pillRect->gameObject()->AddComponent<Image>();
    titlePill->color = {0.10f, 0.12f, 0.18f, 0.85f};
    titlePill->cornerRadius = 30;
    titlePill->raycastTarget = false;
    Image* titleCoin = Fill(pillRect->gameObject(), "Coin", {-70, 0}, {44, 44}, Color::white());
    titleCoin->sprite = MakeSkillIcon(SkillIcon::AddCoin, 64);
    Text* balance = Label(pillRect->gameObject(), "0", 32, TextAnchor::MiddleRight, UiStyle::gold, {22, 0}, {-76, 0});
    balance->fontStyle = FontStyle::Bold;
    balance->resizeTextForBestFit = true;
    balance->horizontalOverflow = Text::HorizontalWrapMode::Overflow;  // one line, shrunk to fit
    balance->resizeTextMinSize = 14;
    balance->resizeTextMaxSize = 32;
    balance->gameObject()->AddComponent<CoinBallance>();
  }
  screen->SetActive(false);
}

}  // namespace volleyra_app
