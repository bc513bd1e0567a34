// The screen controller's back key (Escape on a desktop, the browser's back button): it steps back
// from whatever is on top, the way that screen's own close button would. Only the title card's back
// warns and then quits.
#include <algorithm>
#include <utility>
#include <vector>

#include "board/GameManager.h"
#include "platform/device/application.h"
#include "platform/render/screen.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "screens/Lang.h"
#include "screens/Toast.h"
#include "screens/UIManager.h"
#include "skills/ShopHud.h"
#include "skills/Tutorial.h"

namespace Corvane::Volleyra {

namespace {
bool Shown(const platform::GameObject* go) { return go && go->activeInHierarchy(); }

// Where an object comes in the drawing order: the sibling indices from its root down.
std::vector<int> DrawOrder(const platform::GameObject* go) {
  std::vector<int> path;
  for (const platform::Transform* t = go->transform(); t; t = t->parent()) path.push_back(t->GetSiblingIndex());
  std::reverse(path.begin(), path.end());
  return path;
}
// Whether something outside the game's screens (a full-screen ad) lies over the middle of the
// screen: its own buttons answer for it, and back leaves the screens under it alone.
bool CoveredFromOutside(const platform::GameObject* screens) {
  auto& canvases = platform::Engine::Current().Service<platform::CanvasRegistry>();
  canvases.UpdateCanvases();
  const platform::Vector2 centre{platform::Screen::width() * 0.5f, platform::Screen::height() * 0.5f};
  const platform::Graphic* hit = canvases.Raycast(centre);
  if (!hit) return false;
  return hit->transform()->root()->gameObject() != screens;
}
}  // namespace

void UIManager::AddBackStep(platform::Ref<platform::GameObject> panel, std::function<void()> close) {
  extraBackSteps_.push_back({std::move(panel), std::move(close)});
}

bool UIManager::StepBack() {
  platform::Ref<UIManager> self(this);
  std::vector<BackStep> steps = extraBackSteps_;
  auto add = [&](platform::GameObject* panel, std::function<void()> close) {
    if (panel) steps.push_back({panel, std::move(close)});
  };
  auto objectOf = [](const auto& ref) -> platform::GameObject* { return ref ? ref->gameObject() : nullptr; };
  add(objectOf(reward), [self] { self->ShowReward(false); });
  add(objectOf(rateUsPanel), [self] { self->showRateUs(false); });
  add(objectOf(recommendedGamePanel), [self] { self->DisplayRecommendedGamePanel(false); });
  add(objectOf(ShopHud), [self] { self->DisplayShop(false); });
  add(objectOf(pausePanel), [self] { self->DisplayPauseGame(false); });
  add(objectOf(gameOver), [self] { self->OnMainMenuButton(); });
  add(objectOf(win), [self] { self->OnMainMenuButton(); });
  add(StoryBoard.get(), [self] {
    // Only a story that is being read closes; one sliding in or out finishes its move.
    if (!self->storyClosing_ && (Shown(self->StoryControlBtnGroup.get()) || Shown(self->CloseStoryBtn.get())))
      self->HideStory();
  });
  add(levelMap.get(), [self] {
    // Once a level is pressed the walk runs on into the fight.
    if (!self->lockBtnLevel && Shown(self->closeMapBtn.get())) self->LeaveLvMap();
  });
  add(objectOf(hud), [self] {
    GameManager* gm = GameManager::Instantiate.get();
    if (gm && gm->IsStarted && !self->paused_) self->DisplayPauseGame(true);
  });

  const BackStep* top = nullptr;
  std::vector<int> topOrder;
  for (const BackStep& step : steps) {
    platform::GameObject* panel = step.panel.get();
    if (!Shown(panel)) continue;
    std::vector<int> order = DrawOrder(panel);
    if (!top || order > topOrder) {
      top = &step;
      topOrder = std::move(order);
    }
  }
  if (!top) return false;
  top->close();
  // Like a touch, a step back puts away a hint that may point into the panel just closed.
  if (Tutorial* hand = Tutorial::Instantite.get()) {
    hand->PlayTutorialIdle();
    if (platform::GameObject* text = hand->tutorialTextPanel.get()) text->SetActive(false);
  }
  return true;
}

void UIManager::OnBackKey() {
  if (CoveredFromOutside(transform()->root()->gameObject())) return;
  if (StepBack()) return;
  // Nothing to step back from: on the title card (or before there is one) back means leaving.
  if (titlecard && !titlecard->gameObject()->activeInHierarchy()) return;
  float now = platform::Time::unscaledTime();
  if (now - pressedTime > 2.0f) {
    if (Toast::instance) Toast::instance->ShowMessage(Lang::PressBackToExit(), 2);
  } else {
    platform::Application::Quit();
  }
  pressedTime = now;
}

}  // namespace Corvane::Volleyra
