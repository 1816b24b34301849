#pragma once

// CoroutineSupport: the C++20 coroutine library names in std. The web
// toolchain's library has them only under std::experimental, so there they
// are brought into std; everywhere else this is <coroutine> itself.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>

namespace std { // NOLINT(cert-dcl58-cpp): the names the standard puts there
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::noop_coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace std
#endif
