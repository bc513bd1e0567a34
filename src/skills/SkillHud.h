#pragma once
// The skill bar: four buttons with the stock of each item. The three board skills open the
// placement indicator; x2 doubles the launcher's damage for the coming volley. With no item left a
// button opens the shop instead.
#include "platform/core/async.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

class SkillHud : public platform::ComponentOf<SkillHud> {
 public:
  platform::Ref<platform::Text> X2Qty, BombQty, VLazerQty, HLazerQty;

  platform::Ref<platform::Button> X2btn;
  platform::Ref<platform::Button> HLazerBtn;
  platform::Ref<platform::Button> VLazerBtn;
  platform::Ref<platform::Button> BombBtn;

  // Set by every turn start, cleared when a volley is released.
  bool IsCanUseSkill = false;

  platform::Color normalQtyColor = platform::Color::white();
  platform::Color emptyQtyColor{0.95f, 0.25f, 0.25f, 1};

  // The buttons call these by name.
  const platform::OperationTable* Operations() const override;

  void UpdateSkills();
  // A board skill's button pressed and dragged off opens that skill under the finger.
  void Update() override;
  void OnUsingHLazer();
  void OnUsingVLazer();
  void OnUsingBomb();
  void OnUsingX2_Down();
  platform::Async OnUsingX2_Up();

 private:
  void useBoardSkill(int shape, int (*get)(), void (*set)(int));

  // The current press already opened a skill by dragging off its button.
  bool dragOpened_ = false;

  // The last x2 press spent an item (and so took the pointer from the launcher).
  bool x2Spent_ = false;
};
