#pragma once

// EngineStatics: puts every static facade of the engine back to its state
// at process start, so that no test sees what an earlier one left behind.

namespace tessivane::test {

void ResetEngineStatics();

} // namespace tessivane::test
