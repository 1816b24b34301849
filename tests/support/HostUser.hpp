#pragma once

// HostUser: whether the tests run as root on the host, whose writes ignore
// a folder's permissions. Under node the wasm's own user id is a stand-in,
// so it asks node for the host process's.

namespace tessivane::test {

bool RunsAsHostRoot();

} // namespace tessivane::test
