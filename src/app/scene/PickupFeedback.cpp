/*
 * Shows a legend toast from Start and the taking effects from the trigger callback. shown_ is
 * shared by the whole run and indexed by kind, while taken_ belongs to one pickup.
 */
#include "app/scene/PickupFeedback.h"

#include "app/scene/BoardEffects.h"
#include "board/Constants.h"
#include "platform/physics/collider2d.h"
#include "screens/Lang.h"
#include "screens/Toast.h"

namespace volleyra_app {

void PickupFeedback::ForgetLegends() {
  for (bool& s : shown_) s = false;
}

void PickupFeedback::Start() {
  bool& shown = shown_[static_cast<int>(kind)];
  Toast* toast = Toast::instance.get();
  if (shown || !toast) return;
  // Marked after the toast check, so a pickup that starts while there is no toast leaves its kind
  // to be announced by a later one.
  shown = true;
  const bool english = Lang::langType != platform::SystemLanguage::Vietnamese;
  const bool vietnamese = !english && legendVietnamese && !legendVietnamese->empty();
  const std::shared_ptr<const std::string>& legend = vietnamese ? legendVietnamese : legendEnglish;
  toast->ShowMessage(legend ? *legend : std::string(), 2);
}

void PickupFeedback::OnTriggerEnter2D(platform::Collider2D& other) {
  if (taken_ || !other.CompareTag(Corvane::Volleyra::Constants::BALL_TAG)) return;
  taken_ = true;  // several balls can reach it in one step; it goes once
  if (BoardEffects* fx = BoardEffects::instance.get()) {
    const platform::Vector3 at = transform()->position();
    fx->Flash(at, color, 0.7f);
    fx->FloatText(at, label.c_str(), color);
  }
}

}  // namespace volleyra_app
