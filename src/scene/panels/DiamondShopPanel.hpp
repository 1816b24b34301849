#pragma once

// DiamondShopPanel: the diamond shop, a long menu with a scroll bar: the dice
// board with its roll control and countdown, the coin packs, the time rushes,
// the special colours and the ticket widget; and the prize pop-up of a roll.

#include "scene/ScenePanel.hpp"

namespace tessivane {

class Button;

class DiamondShopPanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
    void OnBuilt(const PanelContext& context) override;

private:
    GameObject* m_shop = nullptr;
    GameObject* m_prizeBackdrop = nullptr;
    GameObject* m_prizePopUp = nullptr;
    Button* m_closeButton = nullptr;
};

} // namespace tessivane
