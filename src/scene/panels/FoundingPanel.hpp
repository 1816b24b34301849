#pragma once

// FoundingPanel: founding a company in two steps — the player's name,
// company and picture, then the product and its picture.

#include "scene/ScenePanel.hpp"

#include <string>

namespace tessivane {

class Image;

class FoundingPanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;

private:
    // A grid of picture choices, a card per picture; a press chooses it.
    static std::vector<SceneNode> Choices(const std::string& prefix,
                                          const std::vector<Sprite>& pictures, std::size_t count,
                                          float top, std::vector<Image*>& cards,
                                          const std::function<void(std::int32_t)>& choose);
    // Marks the chosen card of a grid.
    static void Highlight(const std::vector<Image*>& cards, std::size_t chosen);

    std::vector<Image*> m_avatarCards;
    std::vector<Image*> m_productCards;
    GameObject* m_stepOne = nullptr;
    GameObject* m_stepTwo = nullptr;
};

} // namespace tessivane
