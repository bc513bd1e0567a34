/*
 * Keeps a count of seconds in timeValue and writes it to the label on the same object. Run starts
 * a coroutine that waits one second before each step; isRunning_ ends it, and generation_ retires
 * a routine left over from an earlier run.
 */
#include "screens/TimerText.h"

#include <cstdio>

#include "platform/ui/text.h"

void TimerText::Awake() { label_ = gameObject()->GetComponent<platform::Text>(); }

void TimerText::Start() {
  UpdateText();
  if (runOnStart) Run();
}

void TimerText::OnDisable() { isRunning_ = false; }

void TimerText::Run() {
  if (isRunning_) return;
  if (timeValue > 0) {
    isRunning_ = true;
    StartCoroutine(counting());
  } else if (onCountDownComplete) {
    onCountDownComplete();
  }
}

void TimerText::Stop() { isRunning_ = false; }

void TimerText::SetTime(int value) {
  timeValue = value < 0 ? 0 : value;
  UpdateText();
}

void TimerText::AddTime(int value) {
  timeValue += value;
  UpdateText();
}

platform::Routine TimerText::counting() {
  // If Stop and Run fall within one wait, the old routine wakes to find isRunning_ true again, but
  // its number, say 1, no longer matches 2, so only the new one counts.
  const int generation = ++generation_;
  while (isRunning_) {
    UpdateText();
    co_await platform::WaitForSeconds(1.0f);
    // Stopped during the wait, or stopped and run again: this routine is over.
    if (!isRunning_ || generation != generation_) co_return;
    if (countUp) {
      timeValue += 1;
    } else if (timeValue == 0) {
      // Zero stays up for a full second: from 3, the callback comes after the fourth wait.
      // Clearing the flag first lets the callback call Run again.
      isRunning_ = false;
      if (onCountDownComplete) onCountDownComplete();
    } else {
      timeValue -= 1;
    }
  }
}

std::string TimerText::Format(int seconds, bool showHour, bool showMinute, bool showSecond) {
  // Negative counts (AddTime does not clamp) read as their magnitude with a sign.
  bool negative = seconds < 0;
  long long s = negative ? -static_cast<long long>(seconds) : seconds;
  // Hours wrap at a day, so 90000 seconds reads 01:00:00.
  int hours = static_cast<int>((s / 3600) % 24);
  int minutes = static_cast<int>((s / 60) % 60);
  int secs = static_cast<int>(s % 60);
  char buffer[32];
  if (showHour && showMinute && showSecond)
    std::snprintf(buffer, sizeof buffer, "%s%02d:%02d:%02d", negative ? "-" : "", hours, minutes, secs);
  else if (showHour && showMinute)
    std::snprintf(buffer, sizeof buffer, "%s%02d:%02d", negative ? "-" : "", hours, minutes);
  else
    std::snprintf(buffer, sizeof buffer, "%s%02d:%02d", negative ? "-" : "", minutes, secs);
  return buffer;
}

void TimerText::UpdateText() {
  if (platform::Text* t = label_.get()) t->SetText(Format(timeValue, showHour, showMinute, showSecond));
}
