#include "platform/core/recycling_pool.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>

#include "platform/core/async.h"
#include "platform/core/routine.h"

namespace platform {
namespace recycling {
namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;       // blocks up to 4 KiB are kept (a long shake's path)
// A board step starts and ends a move for every item on the board at once, while the new row's
// pieces and the bullets take blocks of the same sizes: small blocks are kept by the thousand
// (half a megabyte a class), large ones at least 256 deep. The bound still keeps a burst
// from pinning memory for good.
constexpr std::size_t kKeptBytesPerClass = 512 * 1024;
constexpr std::size_t KeptIn(std::size_t c) {
  const std::size_t byBytes = kKeptBytesPerClass / ((c + 1) * kGrain);
  return byBytes > 256 ? byBytes : 256;
}

// The link is written into the freed block itself, so a waiting block needs no extra memory.
struct FreeBlock {
  FreeBlock* next;
};

struct Lists {
  std::array<FreeBlock*, kClasses> heads{};
  std::array<std::size_t, kClasses> counts{};
  ~Lists() {
    for (FreeBlock*& h : heads)
      while (h) ::operator delete(std::exchange(h, h->next));
  }
};

thread_local Lists lists;

// Sizes 1 to 64 give class 0, 65 gives 1, 2048 gives 31; 2049 gives 32, which is past the lists.
std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGrain; }

}  // namespace

void* Allocate(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  if (FreeBlock* f = lists.heads[c]) {
    lists.heads[c] = f->next;
    --lists.counts[c];
    return f;
  }
  // Rounded up to the whole class, since the block may later serve a larger request of that class:
  // 65 bytes takes 128.
  return ::operator new((c + 1) * kGrain);
}

void Free(void* block, std::size_t size) noexcept {
  if (!block) return;
  const std::size_t c = ClassOf(size);
  if (c >= kClasses || lists.counts[c] >= KeptIn(c)) {
    ::operator delete(block);
    return;
  }
  auto* f = static_cast<FreeBlock*>(block);
  f->next = lists.heads[c];
  lists.heads[c] = f;
  ++lists.counts[c];
}

void Prime(std::size_t bytesPerClass, std::size_t largestBlock) {
  for (std::size_t c = 0; c < kClasses && (c + 1) * kGrain <= largestBlock; ++c) {
    const std::size_t block = (c + 1) * kGrain;
    const std::size_t want = std::min(bytesPerClass / block, KeptIn(c));
    while (lists.counts[c] < want) {
      auto* f = static_cast<FreeBlock*>(::operator new(block));
      f->next = std::exchange(lists.heads[c], f);
      ++lists.counts[c];
    }
  }
}

}  // namespace recycling

// Routine frames come from the same lists (see routine.h).
void* Routine::promise_type::operator new(std::size_t size) { return recycling::Allocate(size); }
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept { recycling::Free(frame, size); }
void* RoutineState::operator new(std::size_t size) { return recycling::Allocate(size); }
void RoutineState::operator delete(void* block, std::size_t size) noexcept { recycling::Free(block, size); }
void* Async::promise_type::operator new(std::size_t size) { return recycling::Allocate(size); }
void Async::promise_type::operator delete(void* frame, std::size_t size) noexcept { recycling::Free(frame, size); }

}  // namespace platform
