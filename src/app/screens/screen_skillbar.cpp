// The skill bar along the bottom of the HUD, under the launcher line: the two lasers on the left,
// the bomb and x2 on the right, each a round button with its icon and a stock badge that turns red
// at zero. The bar is part of the HUD, so it shows during play only.
#include "app/scene/BallCountPlacement.h"
#include "board/Player.h"
#include "screens_kit.h"
#include "story/CameraManager.h"
#include "screens_scene.h"
#include "skill_icons.h"
#include "skills/SkillHud.h"

namespace volleyra_app {

using namespace platform;
using namespace kit;

namespace {

struct SkillButton {
  Button* button;
  Text* qty;
};

SkillButton MakeSkillButton(GameObject* bar, const char* name, SkillIcon icon, float x, Color rim) {
  RectTransform* rt = Rect(std::string(name) + " Skill", bar, {0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {x, 62}, {92, 92});
  GameObject* go = rt->gameObject();
  Image* face = go->AddComponent<Image>();
  face->color = {0.10f, 0.12f, 0.18f, 0.92f};
  face->cornerRadius = 46;
  face->borderWidth = 4;
  face->borderColor = rim;
  auto* button = AddButton(go);
  Image* picture = Fill(go, "Icon", {0, 0}, {72, 72}, Color::white());
  picture->sprite = MakeSkillIcon(icon, 96);

  // The stock badge on the upper right.
  Image* badge = Fill(go, "Stock", {32, 32}, {42, 42}, {0.05f, 0.06f, 0.09f, 0.95f}, 21);
  badge->borderWidth = 2;
  badge->borderColor = rim;
  Text* qty = Label(badge->gameObject(), "0", 24, TextAnchor::MiddleCenter, UiStyle::text);
  qty->fontStyle = FontStyle::Bold;
  return {button, qty};
}

}  // namespace

void BuildSkillBar(ScreenBuild& b) {
  GameObject* hud = b.ui->hud ? b.ui->hud->gameObject() : b.canvas;
  RectTransform* barRect = Rect("Skill Bar", hud, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 112});
  GameObject* bar = barRect->gameObject();
  auto* skills = bar->AddComponent<SkillHud>();

  const Color laser{0.2f, 0.85f, 1.0f, 1}, bomb{0.95f, 0.4f, 0.12f, 1}, x2{1.0f, 0.62f, 0.2f, 1};
  SkillButton h = MakeSkillButton(bar, "HLazer", SkillIcon::HLazer, -298, laser);
  SkillButton v = MakeSkillButton(bar, "VLazer", SkillIcon::VLazer, -194, laser);
  SkillButton o = MakeSkillButton(bar, "Bomb", SkillIcon::Bomb, 194, bomb);
  SkillButton d = MakeSkillButton(bar, "X2", SkillIcon::X2Damage, 298, x2);
  skills->HLazerBtn = h.button;
  skills->VLazerBtn = v.button;
  skills->BombBtn = o.button;
  skills->X2btn = d.button;
  skills->HLazerQty = h.qty;
  skills->VLazerQty = v.qty;
  skills->BombQty = o.qty;
  skills->X2Qty = d.qty;
  h.button->Bind(Button::Trigger::Click, skills, "OnUsingHLazer");
  v.button->Bind(Button::Trigger::Click, skills, "OnUsingVLazer");
  o.button->Bind(Button::Trigger::Click, skills, "OnUsingBomb");
  // x2 acts on the press and hands the aim back on the release.
  d.button->Bind(Button::Trigger::Press, skills, "OnUsingX2_Down");
  d.button->Bind(Button::Trigger::Release, skills, "OnUsingX2_Up");
  b.ui->SkillHud = skills;
  // The launcher's ball count keeps above the bar, also when the bar rises over the banner.
  if (Corvane::Volleyra::Player* launcher = Corvane::Volleyra::Player::Instantiate.get())
    if (auto* count = launcher->GetComponentInChildren<BallCountPlacement>(true)) {
      count->keepAbove = barRect;
      count->camera = CameraManager::CalculateCam;
    }
}

}  // namespace volleyra_app
