#pragma once
// The enemy's common core: health, colour index, the points the camera and the hero's projectiles
// aim at, and the two events its monster behaviour answers.
#include <string>

#include "platform/anim/animator.h"
#include "platform/core/engine.h"
#include "platform/device/system_language.h"

class Enermy : public platform::ComponentOf<Enermy> {
 public:
  platform::Action Attack;  // raised when a turn ends
  platform::Ref<platform::Animator> Anim;
  platform::Vector3 ErrorPos;  // added to the board's spawn point
  platform::Ref<platform::Transform> ViewPoint;
  platform::Ref<platform::Transform> CenterPoint;
  platform::Action GetHit;  // raised by each landed hero projectile
  int Health = 0;
  int MaxHealth = 0;
  int SetCorlorIndex = 0;
  std::string DisplayName;  // shown with the health on the HUD's bar

  void Awake() override;
  void Update() override;

  // Where projectiles fly to: the centre point, or the root when the model has none.
  platform::Vector3 centerPosition() const;
  platform::Vector3 viewPosition() const;

 private:
  int shownHealth_ = -1, shownMax_ = -1;  // what the bar's label says, so it is written on change only
  platform::SystemLanguage shownLang_ = platform::SystemLanguage::English;
  // The label's name part, made again only when the language or the name changes.
  std::string shownName_, nameOf_, healthText_;
  int nameLang_ = -1;
};
