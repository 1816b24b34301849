#pragma once

// PointerRouter: turns the pointer and the keyboard into presses of the UI
// model. A press goes to the topmost pressable thing under the finger (as
// the last drawing placed them): a button is clicked when the finger is
// lifted over it, a slider or scroll bar follows the finger while it is
// held, an input field takes the keyboard until Enter or a press elsewhere.
// Pictures that catch the pointer (overlays, panels) hide what lies below.

#include "client/SceneRenderer.hpp"
#include "engine/Vector2.hpp"

#include <string_view>

namespace tessivane {

class InputField;

class PointerRouter {
public:
    // The targets of a new drawing, bottom first. A held or focused thing
    // that is no longer drawn (hidden, or destroyed by the last frame) is
    // let go without being touched.
    void SetTargets(const std::vector<SceneRenderer::HitTarget>& targets);

    void Press(Vector2 canvas);
    void Move(Vector2 canvas);
    void Release(Vector2 canvas);

    // Typed text (UTF-8) for the focused field; false when none has focus.
    bool Type(std::string_view text);
    bool Backspace();
    // The clipboard: Copy puts the focused field's whole text there, Paste
    // types the clipboard's text into it; false when no field has focus.
    bool Copy() const;
    bool Paste();
    bool Submit();

    // What a press at `canvas` would go to (nothing when none is there),
    // and the topmost thing there that catches the pointer (a pressable
    // thing's part, a panel, an overlay).
    const GameObject* PressableAt(Vector2 canvas) const;
    const GameObject* CatcherAt(Vector2 canvas) const;

    const GameObject* pressed() const noexcept { return m_pressed; }
    InputField* focused() const noexcept { return m_focused; }
    // The focused field's object, for comparison only: it may be gone until
    // the next SetTargets lets go of it.
    const GameObject* focusedObject() const noexcept { return m_focusedObject; }
    void Focus(InputField* field);

private:
    const SceneRenderer::HitTarget* TopmostAt(Vector2 canvas) const;
    void Drag(Vector2 canvas) const;

    const std::vector<SceneRenderer::HitTarget>* m_targets = nullptr;
    GameObject* m_pressed = nullptr;
    Rect m_pressedRect;
    InputField* m_focused = nullptr;
    const GameObject* m_focusedObject = nullptr;
};

} // namespace tessivane
