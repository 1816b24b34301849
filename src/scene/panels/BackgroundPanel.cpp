/*
 * Describes one sky panel with a dotted RawImage as its child, and binds the panel's Image to
 * FloorManager as mask1.
 */
#include "scene/panels/BackgroundPanel.hpp"

#include "engine/Image.hpp"
#include "engine/RawImage.hpp"
#include "growth/FloorManager.hpp"
#include "scene/ScenePieces.hpp"

namespace tessivane {

std::vector<SceneNode> BackgroundPanel::Nodes(const PanelContext& /*context*/) {
    std::vector<SceneNode> nodes;
    nodes.push_back(
        pieces::Panel("Background", 0.0f, 0.0f, 1080.0f, 1920.0f, pieces::palette::kSky)
            .Bind<Image>(Into(&FloorManager::mask1))
            .Child(SceneNode("BackgroundDots").Stretch().With<RawImage>([](RawImage& dots) {
                dots.texture = "dots";
                dots.color = Color(1.0f, 1.0f, 1.0f, 0.18f);
                // Nine by sixteen repeats over 1080 by 1920 units make each tile 120 units square.
                dots.uvRect = Rect{0.0f, 0.0f, 9.0f, 16.0f};
            })));
    return nodes;
}

} // namespace tessivane
