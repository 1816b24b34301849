#pragma once

// Clipboard: the text the player copies and pastes between apps. A front
// end with a system clipboard (the desktop window) installs hooks to it;
// without them (headless runs, tests) the text stays in memory here, so a
// script can read what the game copied and put there what it pastes.

#include <functional>
#include <optional>
#include <string>

namespace tessivane {

class Clipboard {
public:
    Clipboard() = delete;

    static void SetText(const std::string& text);
    // The clipboard's text; empty when it holds none.
    static std::string GetText();

    using SetHook = std::function<void(const std::string&)>;
    using GetHook = std::function<std::optional<std::string>()>;
    // The system clipboard; empty hooks go back to the one in memory.
    static void SetHooks(SetHook set, GetHook get);

    static void Reset();
};

} // namespace tessivane
