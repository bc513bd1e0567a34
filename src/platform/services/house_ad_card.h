#pragma once
// The full-screen card of a house ad. A rewarded card shows an animated monster with a countdown
// and a progress bar; when the countdown ends it reports once, and its button turns from "Skip"
// into "Collect". An interstitial card shows its art and reveals its close button after a delay.
#include <functional>

#include "platform/core/engine.h"

namespace platform {

class RectTransform;
class Image;
class Text;
class Button;

class HouseAdCard final : public ComponentOf<HouseAdCard> {
 public:
  float duration = 5;      // rewarded: seconds to watch; interstitial: seconds before close shows
  bool rewarded = false;
  std::function<void()> onCountdownEnded;

  Ref<Text> countdown;
  Ref<Image> progress;
  Ref<Button> closeButton;
  Ref<Text> closeCaption;
  // The showcase monster's parts, animated every frame.
  Ref<RectTransform> body, shadow, leftEye, rightEye, leftPupil, rightPupil;
  Ref<Image> bodyImage;
  Ref<RectTransform> coins[4];

  float elapsed() const { return elapsed_; }
  bool ended() const { return ended_; }

  void Start() override;
  void Update() override;

 private:
  void Animate(float t);
  float elapsed_ = 0;
  bool ended_ = false;
};

}  // namespace platform
