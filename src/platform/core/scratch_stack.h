#pragma once
// Scratch space for a walk that may call itself (activation, destruction, copying), one slot per
// nesting depth, kept from call to call: a steady walk touches the heap only the first time it
// reaches a depth. A deque keeps the slots of outer calls where they are while a deeper call adds
// its own. A slot is anything with clear(): a list, or a record of lists.
#include <cstddef>
#include <deque>
#include <vector>

namespace platform {

template <typename Slot>
class ScratchStack {
 public:
  // The slot of one call, cleared on entry; released when the call returns.
  class Level {
   public:
    explicit Level(ScratchStack& stack) : stack_(stack), depth_(stack.depth_++) {
      if (stack_.slots_.size() <= depth_) stack_.slots_.emplace_back();
      stack_.slots_[depth_].clear();
    }
    ~Level() { --stack_.depth_; }
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;
    Slot& slot() { return stack_.slots_[depth_]; }

   private:
    ScratchStack& stack_;
    size_t depth_;
  };

 private:
  std::deque<Slot> slots_;
  size_t depth_ = 0;
};

// The common case: one list per depth.
template <typename T>
using ScratchLists = ScratchStack<std::vector<T>>;

}  // namespace platform
