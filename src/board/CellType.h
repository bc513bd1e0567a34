#pragma once
// The shapes of the brick templates: a square, or a right triangle turned by 0, 90, 180 or 270
// degrees. Only the scene builder reads it.
#include <cstdint>

namespace Corvane::Volleyra {

enum class CellType : int32_t { Square = 0, Triangle0 = 1, Triangle90 = 2, Triangle180 = 3, Triangle270 = 4 };

}  // namespace Corvane::Volleyra
