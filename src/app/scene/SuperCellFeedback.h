#pragma once
// The feel of a laser or a bomb: the board camera kicks when a laser fires or a bomb bursts, and
// a laser's beams stop at the board's walls instead of running across the whole window.
#include "platform/core/engine.h"
#include "skills/SuperCell.h"

namespace volleyra_app {

class SuperCellFeedback : public platform::ComponentOf<SuperCellFeedback> {
 public:
  platform::Ref<SuperCell> cell;
  platform::Ref<platform::Transform> beamLeft, beamRight;
  float beamLength = 0;  // of each half, in the template's units
  platform::Color flashColor = platform::Color::white();

  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // Fits the beams between the board's walls (also called every frame while they show).
  void ClipBeams();

 private:
  void OnSetOff(SuperCell* sender);
  bool setOff_ = false;
  bool subscribed_ = false;
};

}  // namespace volleyra_app
