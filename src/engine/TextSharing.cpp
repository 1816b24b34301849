/*
 * Connects the game to the sharing hooks of a front end through one static state. Share and Save
 * do nothing without their hook, while Pick parks its callback until Deliver brings the text.
 */
#include "engine/TextSharing.hpp"

#include <utility>

namespace tessivane {

namespace {

struct SharingState {
    TextSharing::Hooks hooks;
    Clipboard::Received waiting;
};

SharingState& State() {
    static SharingState state;
    return state;
}

} // namespace

void TextSharing::SetHooks(Hooks hooks) {
    State().hooks = std::move(hooks);
}

bool TextSharing::CanShare() {
    return static_cast<bool>(State().hooks.share);
}

bool TextSharing::CanSave() {
    return static_cast<bool>(State().hooks.save);
}

bool TextSharing::CanPick() {
    return static_cast<bool>(State().hooks.pick);
}

void TextSharing::Share(const std::string& title, const std::string& text) {
    if (CanShare()) {
        State().hooks.share(title, text);
    }
}

void TextSharing::Save(const std::string& fileName, const std::string& text) {
    if (CanSave()) {
        State().hooks.save(fileName, text);
    }
}

void TextSharing::Pick(Clipboard::Received then) {
    if (!CanPick()) {
        return;
    }
    // Stored before the hook runs, because the hook may call Deliver at once. A second Pick
    // replaces a callback still waiting, which then is not called.
    State().waiting = std::move(then);
    State().hooks.pick();
}

void TextSharing::Deliver(const PastedText& picked) {
    // The slot is emptied before the call, so a callback runs once per Pick and may itself start a
    // new Pick without losing it.
    const Clipboard::Received then = std::exchange(State().waiting, nullptr);
    if (then) {
        then(picked);
    }
}

void TextSharing::ForgetWaiting() {
    State().waiting = nullptr;
}

void TextSharing::Reset() {
    State() = SharingState{};
}

} // namespace tessivane
