// The office floors: a carousel of the floor pictures with its two arrows.

#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "scene/MainLayout.hpp"
#include "scene/ScenePieces.hpp"
#include "scene/panels/MenuPages.hpp"
#include "ui/PanelSwipe.hpp"

#include <string>
#include <utility>
#include <vector>

namespace tessivane::pages {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

// The office floors side by side, one per 1080 units; the panel slides so
// that one of them stands in the middle.
SceneNode FloorCarousel(const PanelContext& context) {
    const std::vector<Sprite>& floors = context.data.pictures.floors;
    std::vector<SceneNode> slots;
    for (std::size_t i = 0; i < floors.size(); ++i) {
        const std::string n = std::to_string(i);
        const float x = -PanelSwipe::kLeftEndX + PanelSwipe::kScreenStep * static_cast<float>(i);
        slots.push_back(Card("FloorSlot" + n, x, 0.0f, 720.0f, 820.0f, colour::kCard)
                            .Children({
                                Disc("FloorBack" + n, 0.0f, 60.0f, 600.0f, colour::kCardBlue),
                                Picture("FloorPicture" + n, 0.0f, 60.0f, 500.0f, 500.0f)
                                    .Configure<Image>([floor = floors[i]](Image& image) {
                                        image.sprite = floor;
                                    }),
                                Label("FloorName" + n, 0.0f, -330.0f, 600.0f, 80.0f,
                                      "Floor " + std::to_string(i + 1), Bold(52)),
                            }));
    }
    return Box("OfficeFloors", PanelSwipe::kLeftEndX, 60.0f, 6480.0f, 820.0f)
        .With<PanelSwipe>([](PanelSwipe& swipe) {
            swipe.smoothTransition = true;
            swipe.timeToMove = 0.4f;
        })
        .Bind<PanelSwipe>(Into(context.parts.floors))
        .Children(std::move(slots));
}

} // namespace

SceneNode OfficePage(const PanelContext& context) {
    const SceneParts& parts = context.parts;
    return Box("OfficeMenu", layout::kPageStep, 0.0f, 1080.0f, 1320.0f)
        .Children({
            Label("OfficeTitle", 0.0f, 580.0f, 900.0f, 90.0f, "Office floors", Bold(56)),
            FloorCarousel(context),
            CaptionButton("FloorLeftButton", -460.0f, 60.0f, 110.0f, 170.0f, "<", colour::kOrange,
                          64)
                // The carousel starts on the first floor.
                .Configure<Button>([](Button& left) { left.interactable = false; })
                .Bind<Button>(Into(&PanelSwipe::Left))
                .OnClick([&parts] { parts.floors->SwipeToLeft(); }),
            CaptionButton("FloorRightButton", 460.0f, 60.0f, 110.0f, 170.0f, ">", colour::kOrange,
                          64)
                .Bind<Button>(Into(&PanelSwipe::Right))
                .OnClick([&parts] { parts.floors->SwipeToRight(); }),
            Label("OfficeHint", 0.0f, -470.0f, 900.0f, 110.0f,
                  "Grow your office level to build new floors.", Plain(34, colour::kMuted)),
        });
}

} // namespace tessivane::pages
