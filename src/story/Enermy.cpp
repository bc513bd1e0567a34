#include "story/Enermy.h"

#include "platform/ui/slider.h"
#include "screens/UIManager.h"

void Enermy::Awake() {
  // Listeners stored with the template are not the live enemy's.
  Attack.Clear();
  GetHit.Clear();
}

void Enermy::Update() {
  // The HUD's health bar follows the live monster. The maximum goes first: the bar clamps its value.
  auto* ui = Corvane::Volleyra::UIManager::Instantiate.get();
  platform::Slider* bar = ui ? ui->EnermyHealthSlider.get() : nullptr;
  if (!bar) return;
  bar->SetMaxValue(static_cast<float>(MaxHealth));
  bar->SetValue(static_cast<float>(Health));
}

platform::Vector3 Enermy::centerPosition() const {
  if (platform::Transform* t = CenterPoint.get()) return t->position();
  return transform()->position();
}

platform::Vector3 Enermy::viewPosition() const {
  if (platform::Transform* t = ViewPoint.get()) return t->position();
  return transform()->position();
}
