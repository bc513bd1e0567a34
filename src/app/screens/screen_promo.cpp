// The cross-promotion panel: a scrolling list of other games, each with its avatar, its name, the
// gold it earns and a button to get it or to claim the gold. The list comes from the loader.
#include "platform/ui/ui.h"
#include "screens/Lang.h"
#include "screens/REScrollView.h"
#include "screens/RecommendedGameItem.h"
#include "screens/RecommentGame.h"
#include "screens_kit.h"
#include "screens_scene.h"

namespace volleyra_app {

using namespace platform;
using namespace kit;

namespace {

constexpr Vector2 kPanelSize{640, 1040};
constexpr Vector2 kEntrySize{580, 160};

// One entry, kept inactive as the template the list copies. Its buttons call the entry's own
// operations by name, so every copy calls its own.
RecommendedGameItem* MakeEntryTemplate(GameObject* content) {
  RectTransform* rt = Rect("Promo Entry", content, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, kEntrySize);
  GameObject* e = rt->gameObject();
  Image* bg = e->AddComponent<Image>();
  bg->color = UiStyle::row;
  bg->cornerRadius = UiStyle::rowRadius;
  bg->raycastTarget = false;
  auto* item = e->AddComponent<RecommendedGameItem>();

  // Avatar in a rim; the well shows until the picture arrives.
  const float left = -kEntrySize.x * 0.5f;
  Image* rim = Fill(e, "Avatar Rim", {left + 82, 0}, {132, 132}, UiStyle::panelRim, 18);
  Fill(rim->gameObject(), "Avatar Well", {0, 0}, {124, 124}, UiStyle::inset, 14);
  item->avatarImg = Fill(rim->gameObject(), "Avatar", {0, 0}, {120, 120}, Color::clear());

  Text* name = Label(e, "Game", 32, TextAnchor::MiddleLeft, UiStyle::text, {left + 170 + 125, 28}, {250, 48},
                     {0.5f, 0.5f}, {0.5f, 0.5f});
  name->fontStyle = FontStyle::Bold;
  item->nameTxt = name;
  // A coin before the reward.
  Image* coin = Fill(e, "Coin", {left + 186, -30}, {30, 30}, UiStyle::gold, 15);
  coin->borderWidth = 3;
  coin->borderColor = {0.95f, 0.55f, 0.10f, 1};
  item->goldReward = Label(e, Lang::Format(Lang::PromoGold(), RecommendedGameItem::RewardAmount()), 30, TextAnchor::MiddleLeft, UiStyle::gold, {left + 210 + 110, -30}, {220, 40},
                           {0.5f, 0.5f}, {0.5f, 0.5f});

  const Vector2 buttonAt{kEntrySize.x * 0.5f - 86, 0};
  ButtonParts get = MakeButton(e, "Download", buttonAt, {140, 76}, UiStyle::primary, 32);
  get.label->SetText(Lang::PromoDownload());
  get.button->Bind(Button::Trigger::Click, item, "DownloadBtnClicked");
  item->DownloadBtn = get.button;
  ButtonParts claim = MakeButton(e, "Reward", buttonAt, {140, 76}, UiStyle::positive, 32);
  claim.label->SetText(Lang::PromoReward());
  claim.button->Bind(Button::Trigger::Click, item, "RewardBtnClicked");
  item->rewardBtn = claim.button;
  claim.button->gameObject()->SetActive(false);

  e->SetActive(false);
  return item;
}

}  // namespace

void BuildPromo(ScreenBuild& b) {
  Corvane::Volleyra::UIManager& ui = *b.ui;
  GameObject* promo = Modal(b.canvas, "Recommended Games");
  GameObject* p = Panel(promo, "Promo Panel", kPanelSize)->gameObject();
  Text* title = Label(p, "", 60, TextAnchor::MiddleCenter, UiStyle::title, {0, -70}, {-40, 84}, {0, 1}, {1, 1});
  title->fontStyle = FontStyle::Bold;
  title->outlineWidth = 2;
  b.texts->extras.push_back({title, &Lang::PromoTitle});
  Text* hint = Label(p, "", 24, TextAnchor::MiddleCenter, UiStyle::mutedText, {0, -128}, {-40, 36}, {0, 1}, {1, 1});
  b.texts->extras.push_back({hint, &Lang::PromoHint});

  // The list: a masked well that scrolls its content.
  RectTransform* view = Rect("Promo View", p, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -10}, {-40, -340});
  Image* well = view->gameObject()->AddComponent<Image>();
  well->color = UiStyle::inset;
  well->cornerRadius = UiStyle::rowRadius;
  view->gameObject()->AddComponent<RectMask2D>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  RectTransform* content = Rect("Promo Content", view->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
  auto* group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  group->spacing = 16;
  group->padding = {0, 0, 16, 16};
  group->childAlignment = TextAnchor::UpperCenter;
  group->childControlWidth = group->childControlHeight = false;
  group->childForceExpandWidth = group->childForceExpandHeight = false;
  scroll->content = content;
  scroll->viewport = view;
  scroll->movementType = ScrollRect::MovementType::Clamped;

  auto* list = p->AddComponent<REScrollView>();
  list->Scroll = scroll;
  list->ViewPort = view;
  list->Content = content;
  list->VerticleGroup = group;
  list->Item = MakeEntryTemplate(content->gameObject());

  ButtonParts close = MakeButton(p, "Close", {0, -kPanelSize.y * 0.5f + 80}, {360, 96}, UiStyle::row);
  b.texts->extras.push_back({close.label, &Lang::PromoClose});
  Ref<Corvane::Volleyra::UIManager> uiRef(&ui);
  OnClick(close.button, &ui, [uiRef] {
    if (uiRef) uiRef->DisplayRecommendedGamePanel(false);
  });

  // The loader lives outside the panel: it fetches at launch while the panel is hidden.
  auto* loader = GameObject::Create("Recommended Games Loader", b.canvas->transform())->AddComponent<RecommentGame>();
  loader->rEScrollView = list;
  // Where the list would be: why there is none (offline, a bad answer).
  loader->statusText = Label(view->gameObject(), Lang::PromoCannotGet(), 30, TextAnchor::MiddleCenter, UiStyle::mutedText, {0, 0}, {-60, 0});
  b.texts->extras.push_back({loader->statusText.get(), &Lang::PromoCannotGet});
  loader->statusText->raycastTarget = false;
  loader->statusText->gameObject()->SetActive(false);
  ui.recommentGame = loader;
  ui.recommendedGamePanel = RectTransform::Of(promo);
  b.out->promoList = list;
  b.out->promoClose = close.button;
  promo->SetActive(false);
}

}  // namespace volleyra_app
