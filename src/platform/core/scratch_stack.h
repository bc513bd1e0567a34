#pragma once
// Lists for a walk that may call itself (activation, destruction), one per nesting depth, kept
// from call to call: a steady walk touches the heap only the first time it reaches a depth. A
// deque keeps the lists of outer calls where they are while a deeper call adds its own.
#include <cstddef>
#include <deque>
#include <vector>

namespace platform {

template <typename T>
class ScratchStack {
 public:
  // The list of one call, empty on entry; released when the call returns.
  class Level {
   public:
    explicit Level(ScratchStack& stack) : stack_(stack), depth_(stack.depth_++) {
      if (stack_.lists_.size() <= depth_) stack_.lists_.emplace_back();
      stack_.lists_[depth_].clear();
    }
    ~Level() { --stack_.depth_; }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    std::vector<T>& list() { return stack_.lists_[depth_]; }

   private:
    ScratchStack& stack_;
    size_t depth_;
  };

 private:
  std::deque<std::vector<T>> lists_;
  size_t depth_ = 0;
};

}  // namespace platform
