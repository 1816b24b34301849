/*
 * Both setters pass the value through Constrain against the limits as they are at that moment;
 * only SetValue notifies.
 */
#include "engine/Slider.hpp"

#include <algorithm>
#include <cmath>

namespace tessivane {

float Slider::Constrain(float value) const {
    // The limits may be given in reverse, while std::clamp requires low not to exceed high.
    const float low = std::min(minValue, maxValue);
    const float high = std::max(minValue, maxValue);
    float constrained = std::clamp(value, low, high);
    if (wholeNumbers) {
        constrained = std::round(constrained);
    }
    return constrained;
}

void Slider::SetValue(float value) {
    const float constrained = Constrain(value);
    if (constrained == m_value) {
        return;
    }
    // Stored before the event, so a listener that reads value() sees the new one.
    m_value = constrained;
    onValueChanged.Invoke(m_value);
}

void Slider::SetValueWithoutNotify(float value) {
    m_value = Constrain(value);
}

float Slider::normalizedValue() const {
    // An empty range would divide zero by zero.
    if (maxValue == minValue) {
        return 0.0f;
    }
    return (m_value - minValue) / (maxValue - minValue);
}

} // namespace tessivane
