#pragma once
// Keeps the launcher's "xN" ball count readable wherever the launcher stands: level with the dome,
// on the side facing the board's middle, so it never slips under the skill bar below the floor
// line nor off the board at a wall; and above the skill bar when the bar is lifted over the
// banner's strip.
#include "platform/core/engine.h"
#include "platform/render/camera.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/rect_transform.h"

namespace volleyra_app {

class BallCountPlacement : public platform::ComponentOf<BallCountPlacement> {
 public:
  static constexpr uint8_t kShowOnlyCallbacks = kLateUpdate;  // places a label, nothing else

  platform::Ref<platform::TextMesh> label;
  float boardCenterX = 0;  // world x of the board's middle
  float clearance = 0.36f;  // from the launcher's centre to the label's near edge, world units
  float height = 0.04f;     // above the launcher's centre
  // The bar to stay above, and the camera that draws the label.
  platform::Ref<platform::RectTransform> keepAbove;
  platform::Ref<platform::Camera> camera;

  void LateUpdate() override;
  // Where the label goes for a launcher at world x `launcherX`, as a local position.
  platform::Vector3 Place(float launcherX, float labelWidth) const;
};

}  // namespace volleyra_app
