#pragma once
// BackgroundWork: one long-lived worker thread for the short jobs the game hands off its frame
// (decoding a downloaded picture, encoding and writing a cached one). Starting a thread per job
// cost the frame that finished ten downloads at once more than the jobs themselves; a queue costs
// a few microseconds. Jobs run in the order given. The browser build has no worker threads: there
// a job runs at once, inside Submit.
#include <functional>
#include <future>
#include <memory>

namespace platform {

class BackgroundWork {
 public:
  template <typename F>
  static auto Submit(F job) -> std::future<decltype(job())> {
    using Result = decltype(job());
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(job));
    std::future<Result> done = task->get_future();
    Enqueue([task] { (*task)(); });
    return done;
  }
  // Blocks until every job handed over has run (a process about to end without tearing down).
  static void WaitIdle();

 private:
  static void Enqueue(std::function<void()> job);
};

}  // namespace platform
