/*
 * Keeps all input in one static InputState, which the feeding calls write and the reading calls
 * query. Buttons and keys share the Flags logic of Press and Release: held lasts until a release,
 * while down and up stay set until EndFrame clears them. Touches sit in a list in order of
 * arrival, and one that has ended stays there, marked, until EndFrame, so the game can still read
 * it.
 */
#include "engine/Input.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>

namespace tessivane {

namespace {

constexpr int kButtons = 3;
// Must cover every KeyCode value, because Key uses the value directly as an index; the four keys
// give 0 to 3.
constexpr std::size_t kKeys = 4;

// down and up can both be set while held is false: Tap leaves button 0 in exactly that state.
struct Flags {
    bool held = false;
    bool down = false;
    bool up = false;
};

struct InputState {
    Vector2 mouse;
    std::array<Flags, kButtons> buttons{};
    std::array<Flags, kKeys> keys{};
    std::vector<Touch> touches;
};

InputState& State() {
    static InputState state;
    return state;
}

// Gives null for a button outside 0..2, so the readers answer false and the feeders do nothing.
Flags* Button(int button) {
    if (button < 0 || button >= kButtons) {
        return nullptr;
    }
    return &State().buttons[static_cast<std::size_t>(button)];
}

Flags& Key(KeyCode key) {
    return State().keys[static_cast<std::size_t>(key)];
}

void Press(Flags& flags) {
    // Only the change from not held counts as down, so repeated presses of a held key don't look
    // like new ones.
    if (!flags.held) {
        flags.down = true;
    }
    flags.held = true;
}

void Release(Flags& flags) {
    if (flags.held) {
        flags.up = true;
    }
    flags.held = false;
}

// Skips finished touches, since an id can be listed twice in one frame: the old touch, already
// ended, and its successor.
Touch* FindTouch(int fingerId) {
    for (Touch& touch : State().touches) {
        if (touch.fingerId == fingerId && touch.phase != TouchPhase::Ended &&
            touch.phase != TouchPhase::Canceled) {
            return &touch;
        }
    }
    return nullptr;
}

} // namespace

Vector3 Input::mousePosition() {
    return Vector3{State().mouse};
}

bool Input::GetMouseButton(int button) {
    const Flags* flags = Button(button);
    return flags != nullptr && flags->held;
}

bool Input::GetMouseButtonDown(int button) {
    const Flags* flags = Button(button);
    return flags != nullptr && flags->down;
}

bool Input::GetMouseButtonUp(int button) {
    const Flags* flags = Button(button);
    return flags != nullptr && flags->up;
}

std::size_t Input::touchCount() {
    return State().touches.size();
}

// The index is a place in the list, not a finger id, and it can shift when EndFrame removes ended
// touches.
Touch Input::GetTouch(std::size_t index) {
    if (index >= State().touches.size()) {
        throw std::out_of_range("Input::GetTouch: there is no touch " + std::to_string(index));
    }
    return State().touches[index];
}

bool Input::GetKey(KeyCode key) {
    return Key(key).held;
}
bool Input::GetKeyDown(KeyCode key) {
    return Key(key).down;
}
bool Input::GetKeyUp(KeyCode key) {
    return Key(key).up;
}

void Input::SetMousePosition(Vector2 position) {
    State().mouse = position;
}

void Input::PressMouse(int button) {
    if (Flags* flags = Button(button)) {
        Press(*flags);
    }
}

void Input::ReleaseMouse(int button) {
    if (Flags* flags = Button(button)) {
        Release(*flags);
    }
}

void Input::Tap(Vector2 position) {
    SetMousePosition(position);
    PressMouse(0);
    ReleaseMouse(0);
}

void Input::BeginTouch(int fingerId, Vector2 position) {
    // Ends a touch still live under this id, so at most one live touch per id exists for
    // FindTouch.
    EndTouch(fingerId);
    State().touches.push_back({fingerId, position, Vector2::zero(), TouchPhase::Began});
}

void Input::MoveTouch(int fingerId, Vector2 position) {
    if (Touch* touch = FindTouch(fingerId)) {
        touch->deltaPosition = position - touch->position;
        touch->position = position;
        // A new touch that moves within its first frame keeps Began, or the game would miss its
        // start.
        if (touch->phase != TouchPhase::Began) {
            touch->phase = TouchPhase::Moved;
        }
    }
}

void Input::EndTouch(int fingerId) {
    if (Touch* touch = FindTouch(fingerId)) {
        touch->phase = TouchPhase::Ended;
    }
}

void Input::PressKey(KeyCode key) {
    Press(Key(key));
}
void Input::ReleaseKey(KeyCode key) {
    Release(Key(key));
}

void Input::EndFrame() {
    InputState& state = State();
    for (Flags& flags : state.buttons) {
        flags.down = false;
        flags.up = false;
    }
    for (Flags& flags : state.keys) {
        flags.down = false;
        flags.up = false;
    }
    // Must come before the loop below, which would turn ended touches into Stationary ones and
    // keep them alive.
    std::erase_if(state.touches, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    });
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::zero();
    }
}

void Input::Reset() {
    State() = InputState{};
}

} // namespace tessivane
