#pragma once

// Slider: a value between minValue and maxValue set by dragging (volume
// sliders, progress shown as a handle). Setting the value clamps it and
// tells the listeners when it changed.

#include "engine/Component.hpp"
#include "engine/Event.hpp"

namespace tessivane {

class Slider final : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Event<float> onValueChanged;

    float value() const noexcept { return m_value; }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // Position of the value between the ends, 0..1.
    float normalizedValue() const;

private:
    float Constrain(float value) const;

    float m_value = 0.0f;
};

} // namespace tessivane
