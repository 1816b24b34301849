#pragma once

// ResetWindowPanel: the reset window over its shade. It shows the progress
// towards the run's three targets and what the reset gives (diamonds, the
// next product's tap price, the next rank's bonus). Its unlock button,
// usable only while the targets are met, brings up the next product's name
// and the confirm button (usable once a name is typed), which resets the
// company, closes the window and, between the two runs, shows the
// interstitial ad.

#include "scene/ScenePanel.hpp"

namespace tessivane {

class ResetWindowPanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
    void OnBuilt(const PanelContext& context) override;

private:
    void Close() const;
    // What the scene does once a reset went through.
    static void AfterReset(const SceneParts& parts);

    GameObject* m_shade = nullptr;
    GameObject* m_firstNote = nullptr;
    GameObject* m_unlock = nullptr;
    GameObject* m_nameStep = nullptr;
};

} // namespace tessivane
