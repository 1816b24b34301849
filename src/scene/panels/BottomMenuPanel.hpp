#pragma once

// BottomMenuPanel: the bottom menu (cloud panel) that slides up over the
// lower screen, with its page tabs, its pages and the dark overlay behind
// it that closes it.

#include "scene/MainLayout.hpp"
#include "scene/ScenePanel.hpp"

#include <array>

namespace tessivane {

class Image;

class BottomMenuPanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
    void OnBuilt(const PanelContext& context) override;

private:
    // Shows the page at `page` (0..1) and marks its tab.
    void ShowPage(float page) const;

    GameObject* m_pages = nullptr;
    std::array<Image*, layout::kPageCount> m_tabs{};
};

} // namespace tessivane
