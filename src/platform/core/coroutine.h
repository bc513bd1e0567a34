#pragma once
// The one place that includes the coroutine header. libc++ 13 (the browser toolchain) still keeps
// it under <experimental/coroutine> in std::experimental; the rest of the code says std:: either way.
#if __has_include(<coroutine>)
#include <coroutine>
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#else
#error "this compiler has no coroutine header"
#endif
