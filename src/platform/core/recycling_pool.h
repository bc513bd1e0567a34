#pragma once
// Small blocks that go back to per-size lists (one per 64 bytes, per thread) when freed and are
// handed out again to the next request of about the same size: what the game makes and drops all
// the time (routine frames, tweens) then stops taking memory from the heap once it has warmed up.
// Blocks over 4 KiB, and any beyond the lists' bound, come from and go to the heap as usual.
#include <cstddef>

namespace platform::recycling {

void* Allocate(std::size_t size);
// `size` must be the size the block was asked for.
void Free(void* block, std::size_t size) noexcept;

// Tops the lists of blocks up to `largestBlock` bytes up to `bytesPerClass` of free blocks each
// (within their bound), so a board that fills up later in a fight finds its blocks ready instead
// of taking new ones from the heap.
void Prime(std::size_t bytesPerClass, std::size_t largestBlock);

// For std::allocate_shared and containers.
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}  // NOLINT
  T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Allocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace platform::recycling
