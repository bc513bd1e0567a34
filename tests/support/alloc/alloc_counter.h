#pragma once
// Counts heap allocations made through the global operator new, for "allocates nothing" checks.
// Link bench_alloc_counter into a benchmark to replace operator new for the whole program.
#include <cstdint>

namespace benchsupport {
int64_t AllocationCount();
}
