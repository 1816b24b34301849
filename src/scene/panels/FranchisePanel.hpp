#pragma once

// FranchisePanel: the franchise menu: one row per franchise with its cycle
// bar, time left, payout, level marks with their multipliers, the level
// button with its ticket price, and the lock cover; a vertical scroll bar
// moves the list.

#include "scene/ScenePanel.hpp"

#include <array>

namespace tessivane {

class Scrollbar;

class FranchisePanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
    void OnBuilt(const PanelContext& context) override;

private:
    SceneNode Row(std::size_t franchise, const PanelContext& context);
    // Moves the list to the scroll bar's value (1 the top) and shows the
    // rows that fit in the window.
    void ShowFrom(float value) const;

    GameObject* m_list = nullptr;
    GameObject* m_handle = nullptr; // drawn over the track where the bar's value puts it
    std::vector<GameObject*> m_rows;
};

} // namespace tessivane
