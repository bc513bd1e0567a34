#pragma once
// Short one-line messages, shown one after another: a panel fades in, stays for the message's
// seconds and fades out; messages that arrive meanwhile wait in a first-in-first-out queue.
#include <deque>
#include <string>

#include "platform/core/engine.h"

namespace platform {
class RectTransform;
class CanvasGroup;
}  // namespace platform

class Toast : public platform::ComponentOf<Toast> {
 public:
  class AToast {
   public:
    AToast(std::string msg, float time) : msg(std::move(msg)), time(time) {}
    std::string msg;
    float time;
  };

  static inline platform::Ref<Toast> instance;

  platform::Ref<platform::RectTransform> backgroundTransform;  // fitted to each message
  platform::Ref<platform::RectTransform> messageTransform;     // carries the label
  // Fades the panel in and out (the "show" appearance and disappearance of the panel).
  platform::Ref<platform::CanvasGroup> fade;
  bool isShowing = false;
  // The widest the background grows (0: no limit); a longer message wraps and the panel grows taller.
  float maxWidth = 0;

  void Awake() override;
  void ShowMessage(std::string message, float seconds);
  void ShowOldestToast();
  void Show(const AToast& aToast);
  void SetMessage(const std::string& msg);
  void Hide();
  void CompleteHiding();
  void SetEnabled(bool enabled);

  const std::deque<AToast>& pending() const { return queue; }
  // The message on screen (or last shown).
  const AToast& current() const { return current_; }
  const platform::OperationTable* Operations() const override;

 private:
  void FadeTo(float alpha, float seconds);
  // Runs one of the two timed steps of taking a message off screen, after `seconds` of real time.
  platform::Routine After(float seconds, void (Toast::*step)());
  std::deque<AToast> queue;
  AToast current_{"", 0};
  float baseHeight_ = 0;  // the background's height as built, for one-line messages
};
