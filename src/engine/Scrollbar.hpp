#pragma once

// Scrollbar: the position (value, 0..1) and the handle size (size, 0..1)
// of a scrolled view. Setting the value clamps it (and snaps it to the
// steps, when there are some) and tells the listeners when it changed.

#include "engine/Component.hpp"
#include "engine/Event.hpp"

namespace tessivane {

class Scrollbar final : public Component {
public:
    int numberOfSteps = 0; // 0: continuous
    bool interactable = true;
    Event<float> onValueChanged;

    float value() const noexcept { return m_value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float size() const noexcept { return m_size; }
    void SetSize(float size);

private:
    float Constrain(float value) const;

    float m_value = 0.0f;
    float m_size = 0.2f;
};

} // namespace tessivane
