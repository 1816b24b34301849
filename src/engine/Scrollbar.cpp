/*
 * Every write to the value passes through Constrain, so clamping and step snapping are the same
 * with or without notification.
 */
#include "engine/Scrollbar.hpp"

#include <algorithm>
#include <cmath>

namespace tessivane {

float Scrollbar::Constrain(float value) const {
    float constrained = std::clamp(value, 0.0f, 1.0f);
    if (numberOfSteps > 1) {
        // Five steps have four intervals: 0.6 becomes 2.4, rounds to 2 and gives 0.5.
        const auto intervals = static_cast<float>(numberOfSteps - 1);
        constrained = std::round(constrained * intervals) / intervals;
    }
    return constrained;
}

void Scrollbar::SetValue(float value) {
    const float constrained = Constrain(value);
    // Compares after snapping, so a drag that stays within one step notifies nobody.
    if (constrained == m_value) {
        return;
    }
    m_value = constrained;
    onValueChanged.Invoke(m_value);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    m_value = Constrain(value);
}

void Scrollbar::SetSize(float size) {
    m_size = std::clamp(size, 0.0f, 1.0f);
}

} // namespace tessivane
