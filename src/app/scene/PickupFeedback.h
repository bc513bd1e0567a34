#pragma once
// The feel of a pickup: a flash and a floating label ("+1", "+5", "x2", "UP") where a ball takes
// it, and, the first time each kind shows up in a run, a toast that says what it does.
#include <memory>
#include <string>

#include "platform/core/engine.h"

namespace volleyra_app {

class PickupFeedback : public platform::ComponentOf<PickupFeedback> {
 public:
  enum class Kind { AddBall, AddCoin, X2Damage, GridUp };
  static constexpr int kKinds = 4;

  Kind kind = Kind::AddBall;
  std::string label;  // what floats up when it is taken
  platform::Color color = platform::Color::white();
  // Shared with the template: every pickup on the board is a copy.
  std::shared_ptr<const std::string> legendEnglish, legendVietnamese;

  void Start() override;
  void OnTriggerEnter2D(platform::Collider2D& other) override;

  // Every kind is new again (a test, or a fresh player).
  static void ForgetLegends();
  static bool legendShown(Kind k) { return shown_[static_cast<int>(k)]; }

 private:
  bool taken_ = false;
  static inline bool shown_[kKinds] = {};
};

}  // namespace volleyra_app
