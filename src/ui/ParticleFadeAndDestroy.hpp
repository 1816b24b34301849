#pragma once

// ParticleFadeAndDestroy: the floating value of a tap. It shows the money
// one tap earns, rises a little every physics step, fades out over two
// seconds and then removes its object.

#include "engine/Component.hpp"
#include "engine/Routine.hpp"

namespace tessivane {

class CanvasGroup;
class Text;
class TextManager;

class ParticleFadeAndDestroy : public Component {
public:
    static constexpr float FadeSeconds = 2.0f;
    static constexpr float RisePerStep = 0.005f; // world units per physics step
    static constexpr float Depth = 50.0f;

    CanvasGroup* alpha = nullptr; // set in the template
    Text* valueAdded = nullptr;   // set in the template

    void Start() override;       // writes the tap's money
    void FixedUpdate() override; // rises; the first step starts the fade
    void RemapReferences(const ReferenceMap& map) override;

private:
    Routine FadeAndDestroy();

    TextManager* _textManager = nullptr; // found at start
    bool m_fadeStarted = false;
};

} // namespace tessivane
