/*
 * Routes the program's global operator new and delete through malloc and free, and adds one to a
 * shared counter for each request made while a switch is on. The throwing and nothrow forms all
 * end in Allocate(), so they count alike.
 */
#include "alloc_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// Both atomics are constant-initialised, so they are ready even for allocations made by other
// static initialisers.
std::atomic<bool> counting{false};
std::atomic<int64_t> allocations{0};

[[maybe_unused]] void* Allocate(std::size_t size) noexcept {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like a failed allocation, so an empty request asks
  // for one byte.
  return std::malloc(size ? size : 1);
}
}  // namespace

namespace alloccount {
#if defined(__SANITIZE_ADDRESS__)
bool Available() { return false; }
#else
bool Available() { return true; }
#endif
void SetCounting(bool on) { counting.store(on, std::memory_order_relaxed); }
bool IsCounting() { return counting.load(std::memory_order_relaxed); }
int64_t Count() { return allocations.load(std::memory_order_relaxed); }
void Reset() { allocations.store(0, std::memory_order_relaxed); }
}  // namespace alloccount

#if !defined(__SANITIZE_ADDRESS__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
// Forwards to the single-object form, so an array counts once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
#endif
