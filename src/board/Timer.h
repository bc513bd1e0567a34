#pragma once
// Delayed calls: run a task once after a delay, as a routine of a given component, so the task is
// dropped when that component's object goes away first.
#include <functional>

#include "platform/core/engine.h"

class Timer {
 public:
  using Task = std::function<void()>;

  static void Schedule(platform::Component* behaviour, float delay, Task task);

 private:
  // A delay of 0 still waits for the next frame.
  static platform::Routine DoTask(Task task, float delay);

  static inline platform::Ref<platform::Component> behaviour;
};
