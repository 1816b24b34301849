#pragma once

// Clipboard: the text the player copies and pastes between apps. A front
// end with a system clipboard (the desktop window) installs hooks to it;
// without them (headless runs, tests) the text stays in memory here, so a
// script can read what the game copied and put there what it pastes.
//
// A browser reads its clipboard only later, after the tap that asked: such
// a front end installs a request hook, and hands the text (or why there is
// none) to Deliver once it has it. Writing there can fail later too: the
// front end reports that to CopyFailed.

#include <functional>
#include <optional>
#include <string>

namespace tessivane {

// What a paste (or a picked file) brings: the text, or why there is none.
struct PastedText {
    std::string text;
    std::string problem; // empty when the text came
};

class Clipboard {
public:
    Clipboard() = delete;

    using Failed = std::function<void(const std::string& problem)>;
    // `failed` hears why, when a front end finds later that the text did
    // not reach the system clipboard.
    static void SetText(const std::string& text, Failed failed = {});
    // The clipboard's text; empty when it holds none.
    static std::string GetText();

    using Received = std::function<void(const PastedText&)>;
    // The clipboard's text to `then`: at once, or once the front end has
    // read it. A later request replaces an earlier one still waiting.
    static void RequestText(Received then);

    using SetHook = std::function<void(const std::string&)>;
    using GetHook = std::function<std::optional<std::string>()>;
    // The system clipboard; empty hooks go back to the one in memory.
    static void SetHooks(SetHook set, GetHook get);
    using RequestHook = std::function<void()>;
    // A clipboard read later (empty: read at once through the get hook).
    static void SetRequestHook(RequestHook request);
    // For the front end: the text of the request waiting, or why not.
    static void Deliver(const PastedText& pasted);
    static void CopyFailed(const std::string& problem);
    // Drops what waits for the front end (its receiver is going away).
    static void ForgetWaiting();

    static void Reset();
};

} // namespace tessivane
