#pragma once
// The skill bar: four skill buttons and whether the board skills may be used right now.
#include "platform/core/engine.h"
#include "platform/ui/button.h"

class SkillHud : public platform::ComponentOf<SkillHud> {
 public:
  platform::Ref<platform::Button> X2btn;
  platform::Ref<platform::Button> HLazerBtn;
  platform::Ref<platform::Button> VLazerBtn;
  platform::Ref<platform::Button> BombBtn;

  // Set by every turn start, cleared when a volley is released.
  bool IsCanUseSkill = false;
};
