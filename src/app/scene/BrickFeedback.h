#pragma once
// The feel of a brick: a flash towards white on every hit, a glow once its number is high, and a
// burst of sparks in its colour with a flash when it breaks (by a ball, a laser or a bomb).
#include "board/Cell.h"
#include "platform/core/engine.h"

namespace volleyra_app {

class BrickFeedback : public platform::ComponentOf<BrickFeedback> {
 public:
  static constexpr uint8_t kShowOnlyCallbacks = kLateUpdate;  // tints and glows, nothing else
  platform::Ref<Corvane::Volleyra::Cell> cell;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;

  bool flashing() const { return flashLeft_ > 0; }

 private:
  void OnBroken(Corvane::Volleyra::IHitableByBall* sender);
  void ShowGlow();

  int lastCount_ = 0;
  float flashLeft_ = 0;
  platform::Color rest_;
  bool subscribed_ = false;
  int glow_ = -1;  // the glow last shown (-1: none yet), so a steady brick writes no material
};

}  // namespace volleyra_app
