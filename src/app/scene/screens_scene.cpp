#include "screens_scene.h"

#include "platform/render/screen.h"
#include "screens_kit.h"
#include "app/scene/HiddenUnderPanels.h"
#include "app/scene/KeepsBannerStrip.h"
#include "skills/ShopHud.h"
#include "skills/Tutorial.h"
#include "platform/ui/ui.h"

namespace volleyra_app {

using namespace platform;

ScreensScene BuildScreens(const StoryData& story) {
  ScreensScene s;
  kit::TakeButtonsMade();  // buttons of an earlier scene are not these screens'
  // Built inactive: the controller and the texts wake up once every field is assigned.
  GameObject* canvasObject = GameObject::Create("Screens");
  canvasObject->SetActive(false);
  auto* canvas = canvasObject->AddComponent<Canvas>();
  canvas->sortingOrder = 10;
  canvasObject->AddComponent<CanvasScaler>();
  // The canvas has its rectangle and its place over the screen before anything is put under it, so
  // each rectangle is placed once as it is made, not all of them again in the first frame.
  canvasObject->AddComponent<RectTransform>();
  canvas->PlaceOverScreen({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
  auto* ui = canvasObject->AddComponent<Corvane::Volleyra::UIManager>();
  auto* texts = canvasObject->AddComponent<UIText>();
  ScreenBuild b{&story, canvasObject, ui, texts, &s};
  ui->PopupDuration = story.slideSeconds;
  ui->playerMoveSpeed = story.walkSeconds;
  ui->realPlayerMoveSpeed = story.walkSeconds;

  BuildHud(b);
  BuildTitleCard(b);
  BuildLevelMap(b);
  BuildStoryBoard(b);
  BuildGameOver(b);
  BuildWin(b);
  BuildPause(b);
  // Other screens' builders run here.
  BuildSkillBar(b);
  BuildShop(b);
  BuildReward(b);
  BuildRateUs(b);
  BuildTutorial(b);
  BuildPromo(b);
  BuildSettings(b);
  BuildToast(b);
  // The shop's card keeps above the upgrade hint that points into it.
  if (ui->ShopHud)
    if (auto* strip = ui->ShopHud->gameObject()->GetComponent<KeepsBannerStrip>())
      if (auto* tutorial = canvasObject->GetComponentInChildren<Tutorial>(true))
        if (GameObject* hint = tutorial->tutorialTextPanel.get()) strip->clearOf = RectTransform::Of(hint);
  // The turn banner stays out of sight while a panel is up over the fight.
  if (HiddenUnderPanels* lane = s.turnLane.get()) {
    for (const Ref<RectTransform>* panel : {&ui->pausePanel, &ui->reward, &ui->gameOver, &ui->win})
      if (*panel) lane->panels.emplace_back((*panel)->gameObject());
    if (ui->ShopHud) lane->panels.emplace_back(ui->ShopHud->gameObject());
    if (s.settings) lane->panels.push_back(s.settings);
  }

  s.ui = ui;
  s.texts = texts;
  s.canvas = canvasObject;
  canvasObject->SetActive(true);
  return s;
}

}  // namespace volleyra_app
