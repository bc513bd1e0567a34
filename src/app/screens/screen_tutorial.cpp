// The tutorial overlay over every screen: the pointing hand, whose finger the cue animations move,
// and the hint panel of the upgrade cue. Nothing in it takes a press.
#include "platform/anim/animator.h"
#include "screens/Lang.h"
#include "screens_kit.h"
#include "screens_scene.h"
#include "skill_icons.h"
#include "skills/Tutorial.h"

namespace volleyra_app {

using namespace platform;
using namespace kit;

void BuildTutorial(ScreenBuild& b) {
  RectTransform* overlay = FullScreen("Tutorial", b.canvas);
  GameObject* o = overlay->gameObject();

  // The hand is moved onto the target; the finger's tip is the hand's origin.
  RectTransform* hand = Box("Hand", o, {0, 0}, {0, 0});
  RectTransform* finger = Rect("Finger", hand->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.42f, 0.94f}, {0, 0},
                               {120, 120});
  Image* picture = finger->gameObject()->AddComponent<Image>();
  picture->sprite = MakeSkillIcon(SkillIcon::Hand, 128);
  picture->raycastTarget = false;
  finger->gameObject()->SetActive(false);

  // Low on the screen, above the banner ad, clear of the shop's balance and the buttons the hint points at.
  RectTransform* panel = Rect("Tutorial Text", o, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 128}, {640, 100});
  Image* bg = panel->gameObject()->AddComponent<Image>();
  bg->color = {0.05f, 0.06f, 0.10f, 0.94f};
  bg->cornerRadius = 22;
  bg->borderWidth = 2;
  bg->borderColor = UiStyle::gold;
  bg->raycastTarget = false;
  Text* text = Label(panel->gameObject(), Lang::TutorialUpgrade(), 26, TextAnchor::MiddleCenter, UiStyle::text, {0, 0}, {-40, -16});

  // The animator finds the finger by its path, so it comes after it.
  o->AddComponent<Animator>(AnimatorController::Load("anim/tutorial.json"));
  auto* tutorial = o->AddComponent<Tutorial>();
  tutorial->SetHand(hand);
  tutorial->tutorialText = text;
  tutorial->tutorialTextPanel = panel->gameObject();
  panel->gameObject()->SetActive(false);
}

}  // namespace volleyra_app
