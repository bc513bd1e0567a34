#include "platform/window/density_governor.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Frames are judged against a 60 Hz display: a faster one is not asked for more than 60 fps.
constexpr double kPace = 1.0 / 60;
constexpr double kSlow = 1.2;      // a window this much slower than the pace (under 50 fps) is slow
constexpr double kAim = 1.1;       // a step down aims at frames this much over the pace
constexpr int kMostAtOnce = 3;     // steps down at once
constexpr double kHelped = 0.92;   // a step down must make frames at least this much shorter
constexpr double kStall = 0.25;    // longer frames are stalls, not drawing
constexpr int kGoodToTryUp = 6;    // windows at the pace before a sharper try
// After a step down that did not help, none for a while: twice as long after each such step in a
// row (one verdict can be the machine's noise; several are the frame's logic).
constexpr double kFirstNoGainWait = 2, kLongestNoGainWait = 30;
constexpr double kLongestUpWait = 60;  // the first wait is upWait_'s start
}  // namespace

void DensityGovernor::SetRange(double cap, double floor) {
  cap_ = cap;
  floor_ = std::min(floor, cap);
  int most = 0;
  if (cap_ > floor_ && floor_ > 0) most = static_cast<int>(std::ceil(std::log(floor_ / cap_) / std::log(kStep) - 1e-9));
  maxLevel_ = std::clamp(most, 0, kMaxLevel);
  if (level_ > maxLevel_) level_ = maxLevel_;
}

double DensityGovernor::density() const {
  return std::max(floor_, cap_ * std::pow(kStep, level_));
}

void DensityGovernor::Frame(double now) {
  const double seconds = last_ < 0 ? 0 : now - last_;
  last_ = now;
  if (!(seconds > 0) || seconds > kStall) return;
  sum_ += seconds;
  if (++frames_ < (settling_ ? kSettleFrames : kWindowFrames)) return;
  const double mean = sum_ / frames_;
  sum_ = 0;
  frames_ = 0;
  if (settling_) {
    settling_ = false;
    return;
  }
  Judge(mean, now);
}

void DensityGovernor::Judge(double mean, double now) {
  const bool slow = mean > kPace * kSlow;
  if (checkDown_) {
    checkDown_ = false;
    if (mean > beforeDown_ * kHelped) {  // fewer pixels did not help: something else holds the frame
      Change(-downBy_);
      noDownUntil_ = now + noGainWait_;
      noGainWait_ = std::min(noGainWait_ * 2, kLongestNoGainWait);
      return;
    }
    noGainWait_ = kFirstNoGainWait;
  }
  if (checkUp_) {
    checkUp_ = false;
    if (slow) {  // too sharp for this GPU: back down, and wait longer before the next try
      Change(+1);
      noUpUntil_ = now + upWait_;
      upWait_ = std::min(upWait_ * 2, kLongestUpWait);
      return;
    }
  }
  if (slow) {
    goodWindows_ = 0;
    if (level_ < maxLevel_ && now >= noDownUntil_) {
      beforeDown_ = mean;
      // As many steps as a frame spent on filling pixels alone would need to come down to the aim
      // (a pixel's cost goes with the density squared); the check after the step tells if it was not.
      const int steps = static_cast<int>(std::ceil(std::log(std::sqrt(kPace * kAim / mean)) / std::log(kStep)));
      downBy_ = std::clamp(steps, 1, std::min(kMostAtOnce, maxLevel_ - level_));
      Change(+downBy_);
      checkDown_ = true;
    }
    return;
  }
  if (++goodWindows_ >= kGoodToTryUp && level_ > 0 && now >= noUpUntil_) {
    goodWindows_ = 0;
    Change(-1);
    checkUp_ = true;
  }
}

void DensityGovernor::Change(int by) {
  level_ = std::clamp(level_ + by, 0, maxLevel_);
  settling_ = true;
  frames_ = 0;
  sum_ = 0;
}

}  // namespace platform
