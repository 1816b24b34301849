// The office page of the bottom menu: the customisation menu. A carousel of
// the six floors (a locked floor shows a question mark and the office level
// that builds it; an open one its "Choose" control) and the twelve colour
// schemes (a locked colour shows a question mark that tells how to unlock
// it; an open one its swatch, which chooses it).

#include "engine/Button.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "growth/FloorConstruction.hpp"
#include "growth/FloorManager.hpp"
#include "scene/MainLayout.hpp"
#include "scene/ScenePieces.hpp"
#include "scene/panels/MenuPages.hpp"
#include "ui/PanelSwipe.hpp"
#include "ui/TextManager.hpp"

#include <string>
#include <utility>
#include <vector>

namespace tessivane::pages {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

// With its centre at 250 and a height of 600, a slot runs from -50 to 550, which is where the box
// of the page title (centre 590, 80 tall) begins.
constexpr float kCarouselY = 250.0f;
constexpr float kSlotHeight = 600.0f;
constexpr float kSwatchSize = 124.0f;
// Distance between swatch centres, across and down; less the 124 of a swatch it leaves a gap of
// 26.
constexpr float kSwatchStep = 150.0f;
constexpr std::size_t kSwatchesPerRow = 6;
// Opacity of a swatch that is not chosen. Swatches are built with it, and a tap on an open swatch
// puts all of them back to it before the new choice is marked.
constexpr float kUnchosenOpacity = 0.4f;

// Why a floor is closed: the office level whose construction builds it.
std::string LockReason(std::int32_t floor) {
    // A floor with a construction step names that step's level: an officeLevel of 20 would give
    // "Reach office level 20 to build it". A floor without a step falls through to the text below,
    // since FloorSlot asks for a reason for every floor, open or not.
    if (const auto step = FloorConstruction::ForFloor(floor)) {
        return "Reach office level " + std::to_string(step->officeLevel) + " to build it";
    }
    return "Open from the start";
}

// Builds one floor's slot in its locked state: the "Choose" button starts hidden and the
// question-mark card covers the slot. Look, button and card are bound to entry i of
// FloorManager::_floorOptions, through which the manager can switch them, so i must be the floor's
// index there.
SceneNode FloorSlot(const PanelContext& context, std::size_t i) {
    const SceneParts& parts = context.parts;
    const std::string n = std::to_string(i);
    // The carousel itself is placed at kLeftEndX, so the minus term cancels that offset: slot 0
    // starts in the middle of the page and slot i starts i screen steps to its right.
    const float x = -PanelSwipe::kLeftEndX + PanelSwipe::kScreenStep * static_cast<float>(i);
    const auto floor = static_cast<std::int32_t>(i);
    SceneNode picture = Picture("FloorPicture" + n, 0.0f, 70.0f, 320.0f, 320.0f);
    // The picture list may be shorter than the number of floors; a floor past its end keeps a
    // picture node without a sprite instead of reading out of range.
    if (i < context.data.pictures.floors.size()) {
        picture.Configure<Image>(
            [sprite = context.data.pictures.floors[i]](Image& image) { image.sprite = sprite; });
    }
    return Card("FloorSlot" + n, x, 0.0f, 720.0f, kSlotHeight, colour::kCard)
        .Children({
            // Its opacity marks the chosen floor.
            Box("FloorLook" + n, 0.0f, 0.0f, 720.0f, kSlotHeight)
                .With<CanvasGroup>()
                .BindObject(Into(&FloorManager::_floorOptions, i, &FloorOptions::alphaChanger))
                .Children({
                    Disc("FloorBack" + n, 0.0f, 70.0f, 380.0f, colour::kCardBlue),
                    std::move(picture),
                    Label("FloorName" + n, 0.0f, -170.0f, 600.0f, 70.0f,
                          "Floor " + std::to_string(i + 1), Bold(48)),
                }),
            CaptionButton("FloorChooseButton" + n, 0.0f, -245.0f, 300.0f, 80.0f, "Choose",
                          colour::kGreen, 38)
                .Inactive()
                .BindObject(Into(&FloorManager::_floorOptions, i, &FloorOptions::floorUnlocked))
                .OnClick([&parts, floor] {
                    // SetSelectedFloor takes no index, so the floor is handed over first. The
                    // manager is looked up through parts at the tap, not while the node is
                    // described, so parts must outlive the button.
                    parts.floorManager->SetPlayerFloor(floor);
                    parts.floorManager->SetSelectedFloor();
                }),
            Card("FloorLocked" + n, 0.0f, 0.0f, 700.0f, kSlotHeight - 20.0f, colour::kNavy)
                .BindObject(Into(&FloorManager::_floorOptions, i, &FloorOptions::questionMark))
                .Children({
                    Label("FloorLockedMark" + n, 0.0f, 60.0f, 300.0f, 300.0f, "?",
                          Bold(240, colour::kWhite)),
                    Label("FloorLockedReason" + n, 0.0f, -200.0f, 640.0f, 70.0f, LockReason(floor),
                          Bold(36, colour::kGold)),
                }),
        });
}

// The six floors side by side, one per 1080 units; the panel slides so that
// one of them stands in the middle.
SceneNode FloorCarousel(const PanelContext& context) {
    // Slots are made in floor order because the index sets both the position and the FloorManager
    // entry.
    std::vector<SceneNode> slots;
    for (std::size_t i = 0; i < FloorManager::kFloorCount; ++i) {
        slots.push_back(FloorSlot(context, i));
    }
    // The width is 6 slots of 1080, written out as 6480, so it has to change along with the number
    // of floors. The PanelSwipe is bound to parts.floors, the pointer that the arrow buttons use
    // to move the carousel.
    return Box("OfficeFloors", PanelSwipe::kLeftEndX, kCarouselY, 6480.0f, kSlotHeight)
        .With<PanelSwipe>([](PanelSwipe& swipe) {
            swipe.smoothTransition = true;
            swipe.timeToMove = 0.4f;
        })
        .Bind<PanelSwipe>(Into(context.parts.floors))
        .Children(std::move(slots));
}

// An arrow button of the carousel: its background and its arrow are both
// painted by the colour scheme.
SceneNode Arrow(const std::string& name, float x, const std::string& glyph) {
    // At x = 460 or -460 and 110 wide, an arrow starts 405 units from the middle, clear of the 720
    // wide floor card that ends at 360. Both arrows bind to the same two FloorManager members. The
    // click action is left to the caller, as it differs by side.
    return Card(name, x, kCarouselY, 110.0f, 170.0f, colour::kOrange)
        .With<Button>()
        .Bind<Image>(Into(&FloorManager::arrowButtonBackground))
        .Child(Disc(name + "Arrow", 0.0f, 0.0f, 86.0f, colour::kWhite)
                   .Bind<Image>(Into(&FloorManager::arrowColor))
                   .Child(Label(name + "Caption", 0.0f, 0.0f, 80.0f, 80.0f, glyph,
                                Bold(56, colour::kInk))));
}

// Builds one colour's swatch and the question mark that covers it, both the same size at the same
// spot. The swatch starts hidden, so a colour looks locked until its colorUnlocked object is
// switched on. Tapping the question mark asks TextManager for the hint of the same index.
SceneNode ColorEntry(const PanelContext& context, std::size_t i) {
    SceneParts& parts = context.parts;
    const std::string n = std::to_string(i);
    const auto index = static_cast<std::int32_t>(i);
    // Read without a size check here, so the scheme list needs an entry for every index below
    // FloorManager::kColorCount.
    const ColorManager& scheme = context.data.colors.schemes[i];
    // Subtracting 2.5 centres six columns: column 0 lies at -375 and column 5 at 375. Colour 7 is
    // in column 1 of row 1, which gives x = -225 and y = -450.
    const float x = (static_cast<float>(i % kSwatchesPerRow) - 2.5f) * kSwatchStep;
    const float y = -300.0f - kSwatchStep * static_cast<float>(i / kSwatchesPerRow);
    return Box("ColorEntry" + n, x, y, kSwatchSize, kSwatchSize)
        .Children({
            Card("ColorButton" + n, 0.0f, 0.0f, kSwatchSize, kSwatchSize, scheme.background)
                .With<Button>()
                .With<CanvasGroup>([](CanvasGroup& group) { group.alpha = kUnchosenOpacity; })
                .Inactive()
                .BindObject(Into(&FloorManager::_colorOptions, i, &ColorOptions::colorUnlocked))
                .OnClick([&parts, index] {
                    // SetSelectedColor takes no index, so the colour is handed over before it is
                    // called.
                    parts.floorManager->SetPlayerColor(index);
                    // Only the chosen swatch stands out.
                    for (const ColorOptions& option : parts.floorManager->_colorOptions) {
                        // Relies on every entry of _colorOptions being bound to a swatch made
                        // here, since the CanvasGroup added above is used without a null check.
                        option.colorUnlocked->GetComponent<CanvasGroup>()->alpha = kUnchosenOpacity;
                    }
                    // The loop dims the tapped swatch too, so this call has to follow it; an
                    // opacity set earlier would be overwritten with 0.4.
                    parts.floorManager->SetSelectedColor();
                })
                .Child(Disc("ColorButtonDot" + n, 0.0f, 0.0f, 56.0f, scheme.buttonBackground)),
            Card("ColorLocked" + n, 0.0f, 0.0f, kSwatchSize, kSwatchSize, colour::kNavy)
                .With<Button>()
                .BindObject(Into(&FloorManager::_colorOptions, i, &ColorOptions::questionMark))
                .OnClick([&parts, index] { parts.texts->ColorUnlockText(index); })
                .Child(Label("ColorLockedMark" + n, 0.0f, 0.0f, 100.0f, 100.0f, "?",
                             Bold(80, colour::kWhite))),
        });
}

// Each colour's unlock hint, shown for a moment when its question mark is tapped.
SceneNode ColorHint(const PanelContext& context, std::size_t i) {
    // The hints share one spot below the swatches and start fully transparent, so no more than one
    // should be visible at a time. They also bind to one TextManager member without an index,
    // unlike the swatches, so their order of creation has to match the colour order.
    return Label("ColorHint" + std::to_string(i), 0.0f, -560.0f, 960.0f, 60.0f,
                 context.data.colors.hints[i], Bold(34, colour::kInk))
        .With<CanvasGroup>([](CanvasGroup& group) { group.alpha = 0.0f; })
        .Bind<Text>(Into(&TextManager::_colorPalleteText));
}

} // namespace

// Assembles the page one page step to the side of the menu's origin. Title, carousel, arrows and
// header come first, then the swatches and hints in colour order. The click actions keep a
// reference to the SceneParts, whose pointers need to be filled by the time of a tap, not while
// this runs.
SceneNode OfficePage(const PanelContext& context) {
    const SceneParts& parts = context.parts;
    SceneNode page = Box("OfficeMenu", layout::kPageStep, 0.0f, 1080.0f, 1320.0f);
    page.Children({
        Label("OfficeTitle", 0.0f, 590.0f, 900.0f, 80.0f, "Office floors", Bold(52)),
        FloorCarousel(context),
        Arrow("FloorLeftButton", -460.0f, "<")
            // The carousel starts on the first floor.
            .Configure<Button>([](Button& left) { left.interactable = false; })
            .Bind<Button>(Into(&PanelSwipe::Left))
            .OnClick([&parts] { parts.floors->SwipeToLeft(); }),
        Arrow("FloorRightButton", 460.0f, ">")
            .Bind<Button>(Into(&PanelSwipe::Right))
            .OnClick([&parts] { parts.floors->SwipeToRight(); }),
        Card("ColorsHeader", 0.0f, -150.0f, 420.0f, 80.0f, colour::kOrange)
            .Bind<Image>(Into(&FloorManager::buttonColor))
            .Child(Label("ColorsTitle", 0.0f, 0.0f, 400.0f, 70.0f, "Colours",
                         Bold(44, colour::kWhite))),
    });
    for (std::size_t i = 0; i < FloorManager::kColorCount; ++i) {
        page.Child(ColorEntry(context, i));
    }
    // Ascending order matters here, because the index reaches the hint's text and name but not its
    // binding.
    for (std::size_t i = 0; i < FloorManager::kColorCount; ++i) {
        page.Child(ColorHint(context, i));
    }
    page.Child(Label("OfficeHint", 0.0f, -625.0f, 900.0f, 60.0f,
                     "Grow your office level to build new floors.", Plain(32, colour::kMuted)));
    return page;
}

} // namespace tessivane::pages
