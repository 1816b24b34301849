#pragma once

// ServicesPanel: what the platform services put on the screen: the
// saved-game picker, the achievements screen, the full-screen house ad
// with its countdown and close control, and the banner of a notification
// delivered while the game was closed, and -- with a saved-games server --
// the conflict window of two versions of one slot. Each is drawn by its
// platform component (platform/SavedGamePickerPanel, AchievementsScreen,
// HouseAdPanel, NotificationBanner, CloudConflictPanel), which lives on the always-active
// "ServiceScreens" object and shows its panel while its service needs it.
// Without platform stand-ins (a scene in tests) the panels stay hidden.

#include "scene/ScenePanel.hpp"

#include <vector>

namespace tessivane {

class AchievementsScreen;
class CloudConflictPanel;
class HouseAdPanel;
class NotificationBanner;
class SavedGamePickerPanel;

class ServicesPanel final : public ScenePanel {
public:
    static constexpr std::size_t kPickerEntries = 4;

    std::vector<SceneNode> Nodes(const PanelContext& context) override;
    void OnBuilt(const PanelContext& context) override;

private:
    SceneNode PickerNode();
    SceneNode AchievementsNode(std::size_t rows);
    SceneNode AdNode(const PanelContext& context);
    SceneNode BannerNode();
    SceneNode ConflictNode();

    SavedGamePickerPanel* m_picker = nullptr;
    AchievementsScreen* m_achievements = nullptr;
    HouseAdPanel* m_ad = nullptr;
    NotificationBanner* m_banner = nullptr;
    CloudConflictPanel* m_conflict = nullptr;
};

} // namespace tessivane
