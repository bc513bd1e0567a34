#include "story/Enermy.h"

#include "story/StoryLinks.h"

void Enermy::Awake() {
  // Listeners stored with the template are not the live enemy's.
  Attack.Clear();
  GetHit.Clear();
}

void Enermy::Update() { StoryLinks::ShowEnemyHealth(Health, MaxHealth); }

platform::Vector3 Enermy::centerPosition() const {
  if (platform::Transform* t = CenterPoint.get()) return t->position();
  return transform()->position();
}

platform::Vector3 Enermy::viewPosition() const {
  if (platform::Transform* t = ViewPoint.get()) return t->position();
  return transform()->position();
}
