#pragma once

// TutorialPanel: the first-run tutorial's screens over the main screen: the
// dimming panel, the welcome around founding, the eight screens with their
// text card, next button, picture, and the highlights and arrows that point
// at main-screen elements, and the tutorial's own tap areas.

#include "scene/ScenePanel.hpp"
#include "ui/TutorialScreen.hpp"
#include "ui/TutorialTexts.hpp"

#include <array>

namespace tessivane {

class TutorialScript;

class TutorialPanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
    void OnBuilt(const PanelContext& context) override;

private:
    SceneNode Screen(std::size_t index, TutorialScreen& screen, const PanelContext& context);
    SceneNode TextCard(const std::string& suffix, TutorialScreen& screen, bool picture);

    TutorialScript* m_script = nullptr;
    TutorialScreen m_welcome;
    std::array<TutorialScreen, TutorialTexts::ScreenCount> m_screens;
};

} // namespace tessivane
