#pragma once

// Image: a UI picture: a sprite tinted by a colour, optionally filled only
// in part (progress bars, countdown rings). Data only.

#include "engine/Color.hpp"
#include "engine/Component.hpp"
#include "engine/Sprite.hpp"

namespace tessivane {

class Image final : public Component {
public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Image() = default;
    explicit Image(Sprite picture) : sprite(std::move(picture)) {}

    Sprite sprite;
    Color color = Color::white();
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    bool preserveAspect = false;
    bool raycastTarget = true;

    // Share of the picture drawn when Filled, kept within 0..1.
    float fillAmount() const noexcept { return m_fillAmount; }
    void SetFillAmount(float amount) noexcept {
        m_fillAmount = amount < 0.0f ? 0.0f : (amount > 1.0f ? 1.0f : amount);
    }

private:
    float m_fillAmount = 1.0f;
};

} // namespace tessivane
