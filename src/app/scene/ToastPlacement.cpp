/*
 * Looks for a height where the visible pill overlaps no pressable button. LateUpdate checks as
 * soon as the pill appears and then once per recheckSeconds; a check gathers the button rectangles
 * and hands them to Choose with the pill's rectangle shifted back to height zero.
 */
#include "app/scene/ToastPlacement.h"

#include "platform/ui/button.h"

namespace volleyra_app {

using platform::Rect;

namespace {

bool Overlaps(const Rect& a, const Rect& b) {
  // Strict comparisons: rectangles that merely touch along an edge do not overlap.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Every button a press could reach now, on any canvas.
void PressableControls(std::vector<Rect>& out, std::vector<platform::Button*>& buttons) {
  out.clear();
  for (const auto& object : platform::Engine::Current().scene().objects()) {
    if (!object->activeInHierarchy()) continue;
    object->GetComponents(buttons);
    for (platform::Button* b : buttons)
      if (b->enabled() && b->interactable)
        if (auto* rt = platform::RectTransform::Of(object.get())) out.push_back(rt->worldRect());
  }
}

}  // namespace

float ToastPlacement::Choose(const std::vector<float>& heights, Rect pillAtZero, float unit,
                             const std::vector<Rect>& controls) {
  for (float h : heights) {
    Rect r = pillAtZero;
    r.y += h * unit;
    bool clear = true;
    for (const Rect& c : controls)
      if (Overlaps(r, c)) clear = false;
    if (clear) return h;
  }
  // With no clear height the first preference is taken, even over a button.
  return heights.empty() ? 0 : heights.front();
}

void ToastPlacement::LateUpdate() {
  platform::RectTransform* rt = pill.get();
  const bool shown = rt && rt->gameObject()->activeInHierarchy();
  const float now = static_cast<float>(platform::Engine::Current().time().realtime);
  if (!shown) {
    wasShown_ = false;
    return;
  }
  if (wasShown_ && now < nextCheck_) return;
  wasShown_ = true;
  nextCheck_ = now + recheckSeconds;
  const float current = rt->anchoredPosition().y;
  Rect atZero = rt->worldRect();
  // World units per canvas unit, read off the pill itself.
  const float unit = rt->rect().height > 0 ? atZero.height / rt->rect().height : 1.0f;
  // A pill at height 220 with unit 0.5 sits 110 up in world units, so 110 comes off y; Choose adds
  // h * unit back for each candidate.
  atZero.y -= current * unit;
  PressableControls(controls_, buttons_);
  const float h = Choose(heights, atZero, unit, controls_);
  if (h != current) rt->SetAnchoredPosition({rt->anchoredPosition().x, h});
}

}  // namespace volleyra_app
