#include "engine/Clipboard.hpp"

#include <utility>

namespace tessivane {

namespace {

struct ClipboardState {
    std::string text;
    Clipboard::SetHook set;
    Clipboard::GetHook get;
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

} // namespace

void Clipboard::SetText(const std::string& text) {
    ClipboardState& state = State();
    if (state.set) {
        state.set(text);
        return;
    }
    state.text = text;
}

std::string Clipboard::GetText() {
    ClipboardState& state = State();
    if (state.get) {
        return state.get().value_or(std::string());
    }
    return state.text;
}

void Clipboard::SetHooks(SetHook set, GetHook get) {
    ClipboardState& state = State();
    state.set = std::move(set);
    state.get = std::move(get);
}

void Clipboard::Reset() {
    State() = ClipboardState{};
}

} // namespace tessivane
