#pragma once
// The skill bar: four skill buttons and whether the board skills may be used right now.
#include "platform/core/engine.h"

class SkillHud : public platform::ComponentOf<SkillHud> {
 public:
  platform::Ref<platform::GameObject> X2btn;
  platform::Ref<platform::GameObject> HLazerBtn;
  platform::Ref<platform::GameObject> VLazerBtn;
  platform::Ref<platform::GameObject> BombBtn;

  // Set by every turn start, cleared when a volley is released.
  bool IsCanUseSkill = false;
};
