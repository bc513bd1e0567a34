#include "story/Enermy.h"

#include <algorithm>
#include <cstdio>

#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "screens/Lang.h"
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
  platform::Text* label = ui->EnermyHealthText.get();
  if (!label || (Health == shownHealth_ && MaxHealth == shownMax_ && Lang::langType == shownLang_)) return;
  shownHealth_ = Health;
  shownMax_ = MaxHealth;
  shownLang_ = Lang::langType;
  if (nameLang_ != static_cast<int>(Lang::langType) || DisplayName != nameOf_) {
    shownName_ = Lang::MonsterName(DisplayName);
    nameOf_ = DisplayName;
    nameLang_ = static_cast<int>(Lang::langType);
  }
  // Written into one kept buffer: the health changes with every hit.
  char numbers[32];
  std::snprintf(numbers, sizeof numbers, "%d/%d", std::max(0, Health), MaxHealth);
  healthText_.assign(shownName_);
  if (!shownName_.empty()) healthText_ += "  ";
  healthText_ += numbers;
  label->AssignText(healthText_);
}

platform::Vector3 Enermy::centerPosition() const {
  if (platform::Transform* t = CenterPoint.get()) return t->position();
  return transform()->position();
}

platform::Vector3 Enermy::viewPosition() const {
  if (platform::Transform* t = ViewPoint.get()) return t->position();
  return transform()->position();
}
