#pragma once
// Short one-line messages, shown one after another.
#include <deque>
#include <string>

#include "platform/core/engine.h"

class Toast : public platform::ComponentOf<Toast> {
 public:
  class AToast {
   public:
    AToast(std::string msg, float time) : msg(std::move(msg)), time(time) {}
    std::string msg;
    float time;
  };

  static inline platform::Ref<Toast> instance;
  bool isShowing = false;

  void Awake() override;
  void ShowMessage(std::string message, float seconds);

  const std::deque<AToast>& pending() const { return queue; }

 private:
  std::deque<AToast> queue;
};
