#pragma once
// A system library opened on first use instead of at the program's start.
#include <string>
#include <type_traits>

namespace platform {

class SharedLibrary {
 public:
  // The library `soname`, opened with the first call for it; a library that cannot be opened is
  // logged once (to the log file, not the console) and finds nothing.
  static const SharedLibrary& Open(const char* soname);
  explicit SharedLibrary(const char* soname);
  // The function (or variable) `name`, or null.
  void* Find(const char* name) const;
  bool loaded() const { return handle_ != nullptr; }
  // Why the library could not be opened ("cannot load <soname>: <reason>"), or empty.
  const std::string& error() const { return error_; }

 private:
  void* handle_ = nullptr;
  std::string error_;
};

// A forwarding definition's answer when the library or the function is missing: nothing, zero,
// false, null.
template <class R>
R Missing() {
  if constexpr (!std::is_void_v<R>) return R{};
}

}  // namespace platform

// Defines `name` to call the function of the same name in the library `soname`, found on its
// first call.
#define VOLLEYRA_FORWARD(soname, ret, name, params, args)                               \
  ret name params {                                                                    \
    static const auto fn =                                                             \
        reinterpret_cast<decltype(&name)>(platform::SharedLibrary::Open(soname).Find(#name)); \
    return fn ? fn args : platform::Missing<ret>();                                    \
  }
