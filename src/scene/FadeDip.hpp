#pragma once

// FadeDip: fades its object out and back in through its CanvasGroup. The
// office floor's reveal is a dip started by the floor-fade Animator trigger
// ("ShouldFade"): the old floor fades out, the new one is put in while the
// picture is hidden, and it fades back in.

#include "engine/Component.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Routine.hpp"

namespace tessivane {

class FadeDip : public Component {
public:
    float fadeOutSeconds = 0.6f;
    float fadeInSeconds = 0.4f;

    // Starts a dip, replacing a running one; an inactive object is left as it is.
    void Dip();
    bool dipping() const { return m_dip.running(); }

private:
    Routine Run();
    void SetAlpha(float alpha) const;

    Coroutine m_dip;
};

} // namespace tessivane
