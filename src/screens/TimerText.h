#pragma once
// A clock label: counts whole seconds up or down once a second, shows them as mm:ss or hh:mm:ss,
// and announces the end of a countdown.
#include <functional>

#include "platform/core/engine.h"
#include "platform/core/routine.h"

namespace platform {
class Text;
}

class TimerText : public platform::ComponentOf<TimerText> {
 public:
  bool countUp = true;
  bool runOnStart = false;
  int timeValue = 0;
  bool showHour = false;
  bool showMinute = true;
  bool showSecond = true;
  std::function<void()> onCountDownComplete;

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  void Run();
  void Stop();
  void SetTime(int value);
  void AddTime(int value);
  void UpdateText();

  bool isRunning() const { return isRunning_; }
  // The label text for a count, as UpdateText writes it.
  static std::string Format(int seconds, bool showHour, bool showMinute, bool showSecond);

 private:
  platform::Routine counting();
  platform::Ref<platform::Text> label_;
  bool isRunning_ = false;
  int generation_ = 0;
};
