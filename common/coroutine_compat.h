// Picks the coroutine header the toolchain has: Debian's Emscripten ships libc++ 14,
// which still keeps coroutines under std::experimental.
#pragma once

#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace bench::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace bench::coro
#else
#include <experimental/coroutine>
namespace bench::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace bench::coro
#endif
