#include "support/HostUser.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <unistd.h>
#endif

namespace tessivane::test {

#ifdef __EMSCRIPTEN__
namespace {
// The body is JavaScript, not formatted as C++.
// clang-format off
// NOLINTNEXTLINE: the macro declares a JavaScript function.
EM_JS(int, HostUserId, (),
      { return typeof process != 'undefined' && process.getuid ? process.getuid() : -1; });
// clang-format on
} // namespace

bool RunsAsHostRoot() {
    return HostUserId() == 0;
}
#else
bool RunsAsHostRoot() {
    return ::geteuid() == 0;
}
#endif

} // namespace tessivane::test
