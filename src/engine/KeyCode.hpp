#pragma once

// KeyCode: the keys the game listens to (Escape is the phone's back button).

namespace tessivane {

enum class KeyCode { Escape, Space, Return, Backspace };

} // namespace tessivane
