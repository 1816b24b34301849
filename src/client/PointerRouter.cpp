/*
 * Sends a press to the topmost target under the pointer and holds the pressable object found there
 * until release, measuring drags and the final click against its rectangle at the time of the
 * press. Focus is kept apart from the press: it outlasts the release and directs typing and
 * clipboard text to one input field. SetTargets stores a pointer to the caller's list, which must
 * therefore stay alive while lookups use it. It also drops held or focused objects that are no
 * longer listed, so it has to run after objects go and before further input.
 */
#include "client/PointerRouter.hpp"

#include "engine/Button.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Clipboard.hpp"
#include "engine/GameObject.hpp"
#include "engine/InputField.hpp"
#include "engine/Scrollbar.hpp"
#include "engine/Slider.hpp"

#include <algorithm>

namespace tessivane {

namespace {

bool BlocksRaycasts(const GameObject& object) {
    // One enabled group that does not block raycasts, on the object or any ancestor, lets the
    // pointer through, even if a nearer group blocks.
    for (const GameObject* up = &object; up != nullptr; up = up->parent()) {
        if (const auto* group = up->GetComponent<CanvasGroup>();
            group && group->enabled && !group->blocksRaycasts) {
            return false;
        }
    }
    return true;
}

// The object itself or its nearest ancestor that reacts to presses.
GameObject* PressableFrom(GameObject* object) {
    for (GameObject* up = object; up != nullptr; up = up->parent()) {
        // Whether the control is interactable is not asked here, so a disabled one still takes the
        // press and an ancestor does not get it.
        if (up->GetComponent<Button>() || up->GetComponent<Slider>() ||
            up->GetComponent<Scrollbar>() || up->GetComponent<InputField>()) {
            return up;
        }
    }
    return nullptr;
}

float Fraction(float value, float from, float length) {
    // A length of zero gives 0 and avoids the division. With from 50 and length 100, a value of 75
    // gives 0.25 and 200 is clamped to 1.
    return length > 0.0f ? std::clamp((value - from) / length, 0.0f, 1.0f) : 0.0f;
}

// Removes the last UTF-8 code point.
void PopCodePoint(std::string& text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Bytes of the form 10xxxxxx continue a code point, so the loop goes on until it has
        // removed a leading byte. For the bytes C3 A9 it drops A9, then C3, and stops.
        if ((byte & 0xC0U) != 0x80U) {
            return;
        }
    }
}

} // namespace

void PointerRouter::SetTargets(const std::vector<SceneRenderer::HitTarget>& targets) {
    m_targets = &targets;
    auto drawn = [&targets](const GameObject* object) {
        return std::any_of(targets.begin(), targets.end(),
                           [object](const auto& target) { return target.object == object; });
    };
    if (m_pressed != nullptr && !drawn(m_pressed)) {
        m_pressed = nullptr;
    }
    // The stored object address is compared because the field itself may be gone. Both pointers
    // are cleared directly, as Focus would call EndEdit on it.
    if (m_focused != nullptr && !drawn(m_focusedObject)) {
        m_focused = nullptr;
        m_focusedObject = nullptr;
    }
}

const SceneRenderer::HitTarget* PointerRouter::TopmostAt(Vector2 canvas) const {
    if (m_targets == nullptr) {
        return nullptr;
    }
    // Reverse iterators rather than a reversed view: clang 14 (clang-tidy)
    // cannot compile libstdc++ 12's ranges.
    const auto hit = std::find_if(m_targets->rbegin(), m_targets->rend(), [&](const auto& target) {
        return target.object->activeInHierarchy() && target.canvasRect.Contains(canvas) &&
               BlocksRaycasts(*target.object);
    });
    return hit == m_targets->rend() ? nullptr : &*hit;
}

const GameObject* PointerRouter::PressableAt(Vector2 canvas) const {
    const SceneRenderer::HitTarget* hit = TopmostAt(canvas);
    // Only the topmost hit is searched upwards: a panel with no pressable ancestor gives null even
    // when a button lies beneath it.
    return hit ? PressableFrom(hit->object) : nullptr;
}

const GameObject* PointerRouter::CatcherAt(Vector2 canvas) const {
    const SceneRenderer::HitTarget* hit = TopmostAt(canvas);
    return hit ? hit->object : nullptr;
}

void PointerRouter::Press(Vector2 canvas) {
    const SceneRenderer::HitTarget* hit = TopmostAt(canvas);
    m_pressed = hit ? PressableFrom(hit->object) : nullptr;
    if (m_pressed == nullptr) {
        Focus(nullptr);
        return;
    }
    m_pressedRect = m_pressed->CanvasRect();
    if (auto* field = m_pressed->GetComponent<InputField>()) {
        // A field that is not interactable still becomes the pressed object, but any earlier focus
        // ends.
        Focus(field->interactable ? field : nullptr);
    } else {
        Focus(nullptr);
    }
    // Dragging at once makes a slider jump to the pressed point without waiting for a move.
    Drag(canvas);
}

void PointerRouter::Move(Vector2 canvas) {
    Drag(canvas);
}

void PointerRouter::Drag(Vector2 canvas) const {
    if (m_pressed == nullptr || !CanvasGroup::AllowsInteraction(*m_pressed)) {
        return;
    }
    const Rect& r = m_pressedRect;
    // The longer side sets the direction, and a square counts as horizontal. A slider from 0 to 10
    // that is 200 wide at x 100 gets 2.5 from a pointer at x 150.
    const bool horizontal = r.width >= r.height;
    const float along =
        horizontal ? Fraction(canvas.x, r.x, r.width) : Fraction(canvas.y, r.y, r.height);
    if (auto* slider = m_pressed->GetComponent<Slider>(); slider && slider->interactable) {
        slider->SetValue(slider->minValue + (slider->maxValue - slider->minValue) * along);
    } else if (auto* bar = m_pressed->GetComponent<Scrollbar>(); bar && bar->interactable) {
        bar->SetValue(along);
    }
}

void PointerRouter::Release(Vector2 canvas) {
    GameObject* pressed = m_pressed;
    // The hold is cleared before Click runs, so code called by the click finds nothing pressed.
    m_pressed = nullptr;
    if (pressed == nullptr || !pressed->activeInHierarchy()) {
        return;
    }
    if (auto* button = pressed->GetComponent<Button>(); button && m_pressedRect.Contains(canvas)) {
        button->Click();
    }
}

void PointerRouter::Focus(InputField* field) {
    // Focusing the same field again does not end its edit. EndEdit runs while m_focused still
    // names the old field.
    if (m_focused != nullptr && m_focused != field) {
        m_focused->EndEdit();
    }
    m_focused = field;
    m_focusedObject = field ? field->gameObject() : nullptr;
}

bool PointerRouter::Type(std::string_view text) {
    if (m_focused == nullptr) {
        return false;
    }
    if (m_focused->readOnly) {
        return true; // taken, and ignored
    }
    // Text is added at the end, as no cursor position is kept here.
    m_focused->SetText(m_focused->text() + std::string(text));
    return true;
}

bool PointerRouter::Backspace() {
    if (m_focused == nullptr) {
        return false;
    }
    if (m_focused->readOnly) {
        return true;
    }
    std::string text = m_focused->text();
    PopCodePoint(text);
    m_focused->SetText(text);
    return true;
}

bool PointerRouter::Copy() const {
    if (m_focused == nullptr) {
        return false;
    }
    Clipboard::SetText(m_focused->text());
    return true;
}

bool PointerRouter::Paste() {
    // Type does the focus and read-only checks, so pasting follows the same rules as typing.
    return Type(Clipboard::GetText());
}

bool PointerRouter::Submit() {
    if (m_focused == nullptr) {
        return false;
    }
    // Clearing the focus is what ends the edit; the result tells the caller whether a field was
    // being edited.
    Focus(nullptr);
    return true;
}

} // namespace tessivane
