// The recycling pool behind routine frames: freed frames wait in per-size lists (one per 64 bytes
// of frame, per thread) for the next routine of about the same size. Large frames and any beyond
// the lists' bound go straight back to the heap.
#include <array>
#include <new>

#include "platform/core/routine.h"

namespace platform {
namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 32;       // frames up to 2 KiB are kept
constexpr std::size_t kKeptPerClass = 64;  // so a burst of routines cannot pin memory for good

struct FreeFrame {
  FreeFrame* next;
};

struct FramePool {
  std::array<FreeFrame*, kClasses> heads{};
  std::array<std::size_t, kClasses> counts{};
  ~FramePool() {
    for (FreeFrame*& h : heads)
      while (h) ::operator delete(std::exchange(h, h->next));
  }
};

thread_local FramePool pool;

std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  if (FreeFrame* f = pool.heads[c]) {
    pool.heads[c] = f->next;
    --pool.counts[c];
    return f;
  }
  return ::operator new((c + 1) * kGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses || pool.counts[c] >= kKeptPerClass) {
    ::operator delete(frame);
    return;
  }
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = pool.heads[c];
  pool.heads[c] = f;
  ++pool.counts[c];
}

}  // namespace platform
