// The coroutine library under one name, `platform::coro`. Compilers whose standard library
// still keeps it under <experimental/coroutine> (clang 14 with libc++ 14, the browser build's
// toolchain) build the same sequences as the desktop's g++.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace platform {
namespace coro = std;
}
#else
#include <experimental/coroutine>
namespace platform {
namespace coro = std::experimental;
}
#endif
