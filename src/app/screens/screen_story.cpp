// The story board: painted pages stacked in a strip that scrolls one page per press, framed by
// letterbox bars that open when the board has slid in, and the closing page shown once every
// level is cleared.
#include "screens/Lang.h"
#include "screens_kit.h"
#include "screens_scene.h"
#include "story_art.h"

namespace volleyra_app {

using namespace platform;
using namespace kit;

namespace {
constexpr float kPage = 1280;
constexpr float kBar = 110;


// One page: the picture in a gilded frame and its lines under it.
void BuildPage(GameObject* parent, const std::string& name, Vector2 center, const StoryPage& page, UIText& texts) {
  RectTransform* rt = Box(name, parent, center, {720, kPage});
  GameObject* p = rt->gameObject();
  Image* frame = Fill(p, "Frame", {0, 150}, {604, 604}, {0.85f, 0.66f, 0.30f, 1}, 18);
  frame->borderWidth = 6;
  frame->borderColor = {0.50f, 0.34f, 0.12f, 1};
  Image* art = Fill(p, "Picture", {0, 150}, {580, 580}, Color::white(), 10);
  art->sprite = PaintStoryPicture(page.picture);
  Text* words = Label(p, "", 38, TextAnchor::UpperCenter, {0.98f, 0.95f, 0.86f, 1}, {0, -330}, {600, 260},
                      {0.5f, 0.5f}, {0.5f, 0.5f});
  words->outlineWidth = 1.5f;
  texts.extras.push_back({words, page.words});
}

GameObject* Bar(GameObject* parent, const std::string& name, bool top) {
  RectTransform* rt = Rect(name, parent, {0, top ? 1.0f : 0.0f}, {1, top ? 1.0f : 0.0f}, {0.5f, top ? 1.0f : 0.0f},
                           {0, 0}, {0, kBar});
  Image* img = rt->gameObject()->AddComponent<Image>();
  img->color = Color::black();
  img->raycastTarget = false;
  return rt->gameObject();
}
}  // namespace

void BuildStoryBoard(ScreenBuild& b) {
  Corvane::Volleyra::UIManager& ui = *b.ui;
  // Rests off screen to the left and slides in.
  RectTransform* board = FullScreen("Story Board", b.canvas);
  board->SetAnchoredPosition({-720, 0});
  GameObject* sb = board->gameObject();
  sb->AddComponent<Image>()->color = {0.07f, 0.06f, 0.10f, 1};
  sb->AddComponent<RectMask2D>();

  // The opening pages, top to bottom. The strip's pivot is the centre of its last page, so the
  // strip meets the board's centre exactly when the last page is up.
  const StoryData& story = *b.story;
  const int n = static_cast<int>(story.pages.size());
  RectTransform* strip = Box("Story Start", sb, {0, 0}, {720, kPage * n});
  strip->SetPivot({0.5f, 0.5f / n});
  strip->SetAnchoredPosition({0, -(n - 1) * kPage});
  for (int i = 0; i < n; ++i)
    BuildPage(strip->gameObject(), "Page " + std::to_string(i + 1), {0, ((n - 1) * 0.5f - i) * kPage}, story.pages[i],
              *b.texts);
  ui.StoryContent = strip;
  ui.StoryStart = strip->gameObject();
  ui.StoryChangePageDistance = kPage;
  ui.StoryChangePageDuration = story.pageChangeSeconds;

  RectTransform* end = FullScreen("Story End", sb);
  BuildPage(end->gameObject(), "Closing Page", {0, 0}, story.closing, *b.texts);
  ui.StoryEnd = end->gameObject();

  ui.StoryBlackBarTop = Bar(sb, "Bar Top", true);
  GameObject* bottom = Bar(sb, "Bar Bottom", false);
  ui.StoryBlackBarBottom = bottom;

  // The page buttons ride on the bottom bar.
  RectTransform* group = Rect("Story Buttons", sb, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kBar});
  GameObject* g = group->gameObject();
  ButtonParts prev = MakeButton(g, "Back", {-220, 0}, {220, 80}, UiStyle::row, 32);
  ButtonParts next = MakeButton(g, "Next", {220, 0}, {220, 80}, UiStyle::primary, 32);
  ButtonParts skip = MakeButton(g, "Start", {220, 0}, {220, 80}, UiStyle::positive, 32);
  b.texts->extras.push_back({prev.label, &Lang::StoryPrev});
  b.texts->extras.push_back({next.label, &Lang::StoryNext});
  b.texts->extras.push_back({skip.label, &Lang::StorySkip});
  ui.StoryControlBtnGroup = g;
  ui.PrevStoryBtn = prev.button->gameObject();
  ui.NextStoryBtn = next.button->gameObject();
  ui.SkipStoryBtn = skip.button->gameObject();
  ui.storySkipBtn = RectTransform::Of(skip.button->gameObject());

  ButtonParts close = MakeButton(sb, "Close", {0, -560}, {300, 90}, UiStyle::positive, 34);
  b.texts->extras.push_back({close.label, &Lang::StoryClose});
  ui.CloseStoryBtn = close.button->gameObject();

  ui.StoryBoard = sb;
  b.out->storyNext = next.button;
  b.out->storyPrev = prev.button;
  b.out->storySkip = skip.button;
  b.out->storyClose = close.button;
  Ref<Corvane::Volleyra::UIManager> uiRef(&ui);
  OnClick(prev.button, ui, [](Corvane::Volleyra::UIManager& u) { u.StoryControl(false); });
  OnClick(next.button, ui, [](Corvane::Volleyra::UIManager& u) { u.StoryControl(true); });
  auto hide = [uiRef] {
    if (uiRef) uiRef->HideStory();
  };
  OnClick(skip.button, &ui, hide);
  OnClick(close.button, &ui, hide);
}

}  // namespace volleyra_app
