#pragma once

// TouchPhase: where a finger is in its gesture during this frame.

namespace tessivane {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

} // namespace tessivane
