/*
 * Routes copied and pasted text through one process-wide state, either to the installed hooks or
 * to a string kept in memory. A copy stores its failure callback before the set hook runs, and a
 * paste stores its receiver before the request hook runs, so a hook may answer from inside that
 * same call. CopyFailed and Deliver empty those slots again; each slot holds one callback at most.
 */
#include "engine/Clipboard.hpp"

#include <utility>

namespace tessivane {

namespace {

struct ClipboardState {
    std::string text;
    Clipboard::SetHook set;
    Clipboard::GetHook get;
    Clipboard::RequestHook request;
    Clipboard::Received waiting;
    Clipboard::Failed failed;
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

} // namespace

void Clipboard::SetText(const std::string& text, Failed failed) {
    ClipboardState& state = State();
    state.failed = std::move(failed);
    if (state.set) {
        state.set(text);
        return;
    }
    state.text = text;
}

std::string Clipboard::GetText() {
    ClipboardState& state = State();
    // A get hook that returns nullopt gives an empty text; the string in memory is not used as a
    // fallback.
    if (state.get) {
        return state.get().value_or(std::string());
    }
    return state.text;
}

void Clipboard::RequestText(Received then) {
    ClipboardState& state = State();
    if (!state.request) {
        if (then) {
            then(PastedText{GetText(), {}});
        }
        return;
    }
    state.waiting = std::move(then);
    state.request();
}

void Clipboard::SetHooks(SetHook set, GetHook get) {
    ClipboardState& state = State();
    state.set = std::move(set);
    state.get = std::move(get);
}

void Clipboard::SetRequestHook(RequestHook request) {
    State().request = std::move(request);
}

void Clipboard::Deliver(const PastedText& pasted) {
    // Taken out first: the receiver may ask again.
    const Received then = std::exchange(State().waiting, nullptr);
    if (then) {
        then(pasted);
    }
}

void Clipboard::CopyFailed(const std::string& problem) {
    // Emptied before the call, so a copy reports at most one failure and the callback may itself
    // start a new copy.
    const Failed failed = std::exchange(State().failed, nullptr);
    if (failed) {
        failed(problem);
    }
}

void Clipboard::ForgetWaiting() {
    State().waiting = nullptr;
    State().failed = nullptr;
}

void Clipboard::Reset() {
    State() = ClipboardState{};
}

} // namespace tessivane
