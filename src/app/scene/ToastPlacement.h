#pragma once
// Keeps the toast clear of the controls on screen: while a message shows, the pill takes the first
// of its resting heights where it covers no button that can be pressed (the reward panel's Close,
// a sheet's buttons), so the message never hides the control it is about.
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace volleyra_app {

class ToastPlacement : public platform::ComponentOf<ToastPlacement> {
 public:
  platform::Ref<platform::RectTransform> pill;
  // Heights of the pill's centre above the bottom edge, in canvas units, in order of preference.
  std::vector<float> heights{220, 1040, 640, 120};
  float recheckSeconds = 0.25f;  // panels may open under a message that is already up

  void LateUpdate() override;
  // The first height of `heights` where the pill covers none of `controls` (screen rectangles).
  static float Choose(const std::vector<float>& heights, platform::Rect pillAtZero, float unit,
                      const std::vector<platform::Rect>& controls);

 private:
  float nextCheck_ = -1;
  bool wasShown_ = false;
  // Kept between checks.
  std::vector<platform::Rect> controls_;
  std::vector<platform::Button*> buttons_;
};

}  // namespace volleyra_app
