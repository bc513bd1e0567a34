/*
 * Spends skill items on button presses and shows the stock left. The board skills share
 * useBoardSkill, reached through the operation table or from Update when a held press slides off
 * its button; it opens the SkillIndicator and takes one item. The x2 skill is split in two: the
 * press spends the item and takes the finger from the launcher, the release gives it back, and
 * x2Spent_ links them.
 */
#include "skills/SkillHud.h"
#include "screens/Lang.h"

#include <string>

#include "board/GameManager.h"
#include "board/Player.h"
#include "board/Utils.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/rect_transform.h"
#include "screens/Toast.h"
#include "screens/UIManager.h"
#include "skills/SkillIndicator.h"

using Corvane::Volleyra::GameManager;
using Corvane::Volleyra::Player;
using Corvane::Volleyra::UIManager;
using Corvane::Volleyra::Utils;
using platform::PlayerPrefs;

namespace {

SkillIndicator* Indicator() {
  GameManager* gm = GameManager::Instantiate.get();
  return gm ? gm->skillIndicator.get() : nullptr;
}

// A missing board or indicator counts as closed.
bool IndicatorOpen() {
  SkillIndicator* indicator = Indicator();
  return indicator && indicator->gameObject()->activeSelf();
}

void OpenShopForMore() {
  if (UIManager* screens = UIManager::Instantiate.get()) screens->DisplayShopWithOutTurorial(true);
}

void MarkSkillUsed() { PlayerPrefs::SetInt(Corvane::Volleyra::PrefKeys::USED_FIRST_SKILL, 1); }

}  // namespace

const platform::OperationTable* SkillHud::Operations() const {
  using platform::OperationTable;
  static const OperationTable table{
      OperationTable::Op("UpdateSkills", &SkillHud::UpdateSkills),
      OperationTable::Op("OnUsingHLazer", &SkillHud::OnUsingHLazer),
      OperationTable::Op("OnUsingVLazer", &SkillHud::OnUsingVLazer),
      OperationTable::Op("OnUsingBomb", &SkillHud::OnUsingBomb),
      OperationTable::Op("OnUsingX2_Down", &SkillHud::OnUsingX2_Down),
      {"OnUsingX2_Up", [](platform::Component& c, const platform::OperationArg&) {
         // The handler returns an Async, so a lambda wraps it and drops the result. The cast
         // relies on this table being used with a SkillHud.
         static_cast<SkillHud&>(c).OnUsingX2_Up();
       }},
  };
  return &table;
}

void SkillHud::UpdateSkills() {
  struct Label {
    platform::Ref<platform::Text>& text;
    int qty;
  };
  const Label labels[] = {{X2Qty, Utils::GetX2ItemQty()},
                          {BombQty, Utils::GetBombItemQty()},
                          {VLazerQty, Utils::GetVLazerItemQty()},
                          {HLazerQty, Utils::GetHLazerItemQty()}};
  for (const Label& l : labels) {
    platform::Text* t = l.text.get();
    if (!t) continue;
    // Set on every refresh, so a restocked item loses the empty colour again.
    t->color = l.qty == 0 ? emptyQtyColor : normalQtyColor;
    t->SetText(std::to_string(l.qty));
  }
}

// One press opens at most one skill: dragOpened_ blocks the rest of the press and clears once the
// button is up.
void SkillHud::Update() {
  if (!platform::Input::GetMouseButton(0)) {
    dragOpened_ = false;
    return;
  }
  if (dragOpened_) return;
  struct BoardSkill {
    const platform::Ref<platform::Button>& button;
    void (SkillHud::*use)();
  };
  const BoardSkill skills[] = {{HLazerBtn, &SkillHud::OnUsingHLazer},
                               {VLazerBtn, &SkillHud::OnUsingVLazer},
                               {BombBtn, &SkillHud::OnUsingBomb}};
  platform::Vector3 at = platform::Input::mousePosition();
  for (const BoardSkill& skill : skills) {
    platform::Button* b = skill.button.get();
    if (!b || !b->isPressed()) continue;
    platform::RectTransform* rect = platform::RectTransform::Of(b->gameObject());
    if (!rect || rect->worldRect().Contains({at.x, at.y})) continue;
    // The finger left the button still down: the same press places the skill. The release
    // elsewhere is no click, so the item is spent once.
    dragOpened_ = true;
    // Read before the call, because afterwards an indicator opened by this press looks like one
    // that was already there. Only a newly opened one is told to follow the finger.
    bool wasOpen = IndicatorOpen();
    (this->*skill.use)();
    if (SkillIndicator* indicator = Indicator(); indicator && !wasOpen && IndicatorOpen()) indicator->FollowGesture();
    return;
  }
}

// The shape travels as an int so the header needn't know SkillIndicator's enum. The item is taken
// when the indicator opens, not when the skill lands: a stock of 3 already reads 2 while the
// player is aiming.
void SkillHud::useBoardSkill(int shape, int (*get)(), void (*set)(int)) {
  if (!IsCanUseSkill) {
    if (Toast::instance) Toast::instance->ShowMessage(Lang::CannotUseSkill(), 2);
    return;
  }
  // Marked before the stock check, so a press that leads to the shop counts as well.
  MarkSkillUsed();
  if (IndicatorOpen()) return;  // one skill is being placed already
  if (get() <= 0) {
    OpenShopForMore();
    return;
  }
  if (SkillIndicator* indicator = Indicator()) indicator->Init(static_cast<SkillIndicator::SkillIndicatorShape>(shape));
  set(get() - 1);
  UpdateSkills();
}

void SkillHud::OnUsingHLazer() {
  useBoardSkill(static_cast<int>(SkillIndicator::SkillIndicatorShape::Horizontal), &Utils::GetHLazerItemQty,
                &Utils::SetHLazerItemQty);
}

void SkillHud::OnUsingVLazer() {
  useBoardSkill(static_cast<int>(SkillIndicator::SkillIndicatorShape::Verticle), &Utils::GetVLazerItemQty,
                &Utils::SetVLazerItemQty);
}

void SkillHud::OnUsingBomb() {
  useBoardSkill(static_cast<int>(SkillIndicator::SkillIndicatorShape::Bomb), &Utils::GetBombItemQty,
                &Utils::SetBombItemQty);
}

void SkillHud::OnUsingX2_Down() {
  // Cleared first, so the early returns below leave the release nothing to hand back.
  x2Spent_ = false;
  MarkSkillUsed();
  if (IndicatorOpen()) return;
  if (Utils::GetX2ItemQty() <= 0) {
    OpenShopForMore();
    return;
  }
  Player* launcher = Player::Instantiate.get();
  if (launcher) launcher->BallDamage = 2;
  Utils::SetX2ItemQty(Utils::GetX2ItemQty() - 1);
  UpdateSkills();
  // Stops the launcher from aiming with the press that is on the button.
  if (launcher) launcher->UnsubscribeToInputManager();
  x2Spent_ = true;
}

platform::Async SkillHud::OnUsingX2_Up() {
  if (!IsCanUseSkill) co_return;
  MarkSkillUsed();
  // Only a press that spent an item took the finger away; after one that opened the shop or found
  // the indicator open, handing the finger back would let the launcher aim under the indicator.
  if (!x2Spent_) co_return;
  // Cleared before the wait, so a second release during it doesn't start another hand-back.
  x2Spent_ = false;
  // The component may be gone after the wait, and the Ref can be tested for that where a bare this
  // can't.
  platform::Ref<SkillHud> self(this);
  co_await platform::Delay(200);
  if (!self) co_return;
  if (Player* launcher = Player::Instantiate.get()) {
    launcher->SetX2Color();
    launcher->SubscribeToInputManager();
  }
}
