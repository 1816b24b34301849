#pragma once

// MissionsPanel: the missions menu: the three mission cards with their
// progress bars, collect and skip controls, and the task-point reward.

#include "scene/ScenePanel.hpp"

#include <array>

namespace tessivane {

class Animator;
class TaskCard;

class MissionsPanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
    void OnBuilt(const PanelContext& context) override;

private:
    // What a card's texts and pictures are, kept until the card takes them.
    struct CardParts {
        TaskCard* card = nullptr;
        Animator* animation = nullptr;
        GameObject* bg = nullptr;
        GameObject* content = nullptr;
        Text* title = nullptr;
        Text* reward = nullptr;
        Text* bar = nullptr;
        Text* points = nullptr;
        std::vector<GameObject*> rewardPictures; // money, diamonds
    };

    SceneNode MissionCard(std::size_t slot, const PanelContext& context);

    std::array<CardParts, 3> m_cards{};
};

} // namespace tessivane
