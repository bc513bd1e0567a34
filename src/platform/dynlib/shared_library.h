#pragma once
// A system library opened on first use instead of at the program's start.
#include <string>
#include <type_traits>

namespace platform {

class SharedLibrary {
 public:
  // Opens `soname` once; a library that cannot be opened is logged once and finds nothing.
  explicit SharedLibrary(const char* soname);
  // The function `name`, or null.
  void* Find(const char* name) const;

 private:
  void* handle_ = nullptr;
};

// A forwarding definition's answer when the library or the function is missing: nothing, zero,
// false, null.
template <class R>
R Missing() {
  if constexpr (!std::is_void_v<R>) return R{};
}

}  // namespace platform

// Defines `name` to call the function of the same name in `library` (a SharedLibrary&), found on
// its first call.
#define VOLLEYRA_FORWARD(library, ret, name, params, args)                                  \
  ret name params {                                                                       \
    static const auto fn = reinterpret_cast<decltype(&name)>((library).Find(#name));     \
    return fn ? fn args : platform::Missing<ret>();                                       \
  }
