/*
 * Joins the game's Clipboard and TextSharing to the page's TessivaneExchange object. The
 * constructor asks the page about each ability by name and sets a hook where the answer is yes. A
 * hook only starts the work in the page; text that was read comes back through Received and a
 * failed copy through CopyFailed, both static, so they need no PageExchange object.
 */
#include "web/PageExchange.hpp"

#include "engine/Clipboard.hpp"
#include "engine/TextSharing.hpp"

#include <emscripten.h>
#include <optional>
#include <utility>

// The bodies are JavaScript, not formatted as C++.
// clang-format off
// NOLINTBEGIN: the macros declare JavaScript functions.
EM_JS(int, tv_exchange_can, (const char* what), {
    return TessivaneExchange.can(UTF8ToString(what)) ? 1 : 0;
});
// UTF8ToString makes a JavaScript string of its own, so the page may finish the copy after the C++
// text is gone.
EM_JS(void, tv_exchange_copy, (const char* text), { TessivaneExchange.copy(UTF8ToString(text)); });
EM_JS(void, tv_exchange_paste, (), { TessivaneExchange.paste(); });
EM_JS(void, tv_exchange_share, (const char* title, const char* text), {
    TessivaneExchange.share(UTF8ToString(title), UTF8ToString(text));
});
EM_JS(void, tv_exchange_save, (const char* name, const char* text), {
    TessivaneExchange.save(UTF8ToString(name), UTF8ToString(text));
});
EM_JS(void, tv_exchange_pick, (), { TessivaneExchange.pick(); });
// NOLINTEND
// clang-format on

namespace tessivane {

PageExchange::PageExchange() {
    if (tv_exchange_can("copy") != 0) {
        // The second hook answers at once with no text, because the page delivers clipboard text
        // later, through Received.
        Clipboard::SetHooks([](const std::string& text) { tv_exchange_copy(text.c_str()); },
                            [] { return std::optional<std::string>(); });
    }
    if (tv_exchange_can("paste") != 0) {
        Clipboard::SetRequestHook([] { tv_exchange_paste(); });
    }
    // Hooks for abilities the page lacks stay empty, and the set is installed even if all of them
    // are.
    TextSharing::Hooks hooks;
    if (tv_exchange_can("share") != 0) {
        hooks.share = [](const std::string& title, const std::string& text) {
            tv_exchange_share(title.c_str(), text.c_str());
        };
    }
    if (tv_exchange_can("save") != 0) {
        hooks.save = [](const std::string& name, const std::string& text) {
            tv_exchange_save(name.c_str(), text.c_str());
        };
    }
    if (tv_exchange_can("pick") != 0) {
        hooks.pick = [] { tv_exchange_pick(); };
    }
    TextSharing::SetHooks(std::move(hooks));
}

// The hooks are held outside this object, so they are taken back here, whether or not the
// constructor set them.
PageExchange::~PageExchange() {
    Clipboard::SetHooks(nullptr, nullptr);
    Clipboard::SetRequestHook(nullptr);
    TextSharing::SetHooks({});
}

// Text and problem travel together, so a failed read is delivered too, with its reason.
void PageExchange::Received(Source source, const std::string& text, const std::string& problem) {
    const PastedText received{text, problem};
    if (source == Source::File) {
        TextSharing::Deliver(received);
    } else {
        Clipboard::Deliver(received);
    }
}

void PageExchange::CopyFailed(const std::string& problem) {
    Clipboard::CopyFailed(problem);
}

} // namespace tessivane
