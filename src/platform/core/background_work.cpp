/*
 * Runs queued jobs one at a time, in order, on a single thread started by the first Push. One
 * mutex guards the queue and both flags; wake_ signals work or shutdown, and idle_ signals that
 * nothing is queued or running. Under Emscripten, Enqueue calls the job directly and WaitIdle does
 * nothing.
 */
#include "platform/core/background_work.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {
namespace {

#ifndef __EMSCRIPTEN__
// Made on the first job; at the process's end it finishes what is queued and stops.
class Worker {
 public:
  ~Worker() {
    {
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
  }

  void Push(std::function<void()> job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
      if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
  }

  void WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
  }

 private:
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      if (jobs_.empty()) return;
      std::function<void()> job = std::move(jobs_.front());
      jobs_.pop_front();
      // Set before unlocking, so WaitIdle cannot take the emptied queue for idle while this job
      // still runs.
      busy_ = true;
      // Jobs run unlocked, so Push does not block behind them and a job may itself push another.
      lock.unlock();
      job();
      lock.lock();
      busy_ = false;
      if (jobs_.empty()) idle_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<std::function<void()>> jobs_;
  bool stop_ = false;
  bool busy_ = false;
  std::thread thread_;
};
#endif

}  // namespace

#ifndef __EMSCRIPTEN__
static Worker& TheWorker() {
  static Worker worker;
  return worker;
}
#endif

void BackgroundWork::Enqueue(std::function<void()> job) {
#ifdef __EMSCRIPTEN__
  job();
#else
  TheWorker().Push(std::move(job));
#endif
}

void BackgroundWork::WaitIdle() {
#ifndef __EMSCRIPTEN__
  TheWorker().WaitIdle();
#endif
}

}  // namespace platform
