#pragma once
// Counts heap allocations made through the global operator new, for "allocates nothing" checks in
// tests and benchmarks. Linking `alloc_counter` replaces operator new for the whole program;
// only allocations made while counting is on are counted.
#include <cstdint>

namespace alloccount {

// False under AddressSanitizer, which owns operator new itself: nothing is counted there.
bool Available();

void SetCounting(bool on);
bool IsCounting();
// Allocations counted so far (while counting was on).
int64_t Count();
void Reset();

// Counts for the lifetime of the scope.
class Scope {
 public:
  Scope() { SetCounting(true); }
  ~Scope() { SetCounting(false); }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;
};

}  // namespace alloccount
