/*
 * Runs a task once after a delay, as a routine on the given component; a null component or an
 * empty task is logged and dropped.
 */
#include "board/Timer.h"

void Timer::Schedule(platform::Component* behaviour, float delay, Task task) {
  Timer::behaviour = behaviour;
  if (!behaviour) {
    platform::Debug::LogError("Timer.Schedule: no component to run the task on");
    return;
  }
  behaviour->StartCoroutine(DoTask(std::move(task), delay));
}

platform::Routine Timer::DoTask(Task task, float delay) {
  co_await platform::WaitForSeconds(delay);
  if (!task) {
    platform::Debug::LogError("Timer.DoTask: the task is empty");
    co_return;
  }
  task();
}
