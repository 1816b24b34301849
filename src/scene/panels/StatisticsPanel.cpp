/*
 * Describes two modal panels as scene nodes: the statistics, and the tracker opened from it.
 * Tables of member pointers tie each row to text fields of TextManager and each picture to an
 * image field of ImageHandler, so the nodes hold no figures of their own. AddRows turns a table
 * into stacked cards, one Row with its Caption per entry. The button handlers read the panel
 * pointers out of the shared SceneParts when pressed, because binding fills them only after the
 * nodes have been described.
 */
#include "scene/panels/StatisticsPanel.hpp"

#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "scene/ScenePieces.hpp"
#include "scene/panels/Modal.hpp"
#include "ui/ImageHandler.hpp"
#include "ui/StatisticsUpdater.hpp"
#include "ui/TextManager.hpp"

#include <array>
#include <string>
#include <utility>

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

using TextField = Text* TextManager::*;

// Each row: a caption on the left and the value on the right. The caption
// is fixed, written by the game into `name`, or both: a fixed heading over
// the name the game writes (a recorded run's product, empty before the
// first reset), so that no row is ever without a caption.
struct RowSpec {
    // Joined with the panel's prefix to name the row's nodes, so it must be unique within its
    // table: BestReset gives StatisticsRowBestReset and StatisticsBestResetName.
    const char* key;
    const char* caption; // nullptr: the game writes the caption text into `name`
    const char* value;
    TextField valueText;
    // Null when the caption is fixed. A row must set this or `caption`, because Caption passes
    // `caption` on unchecked when this is null.
    TextField name;
};

// Eight rows starting at 510 end at -232, where the last card reaches down to -282 and the
// pictures begin at -305. A ninth row would land at -338 and cover them, so a longer table means
// moving what stands below it.
const auto kRows = std::to_array<RowSpec>({
    {"AllTimeCash", "All-time earnings", "AllTimeCash", &TextManager::allTimeCash, nullptr},
    {"TotalReset", "Company resets", "TotalReset", &TextManager::totalReset, nullptr},
    {"BestReset", "Best run", "BestResetCash", &TextManager::bestResetCash,
     &TextManager::bestResetName},
    {"LastReset", "Last run", "LastResetCash", &TextManager::lastResetCash,
     &TextManager::lastResetName},
    {"ThisReset", nullptr, "ThisResetCash", &TextManager::thisResetCash,
     &TextManager::thisResetName},
    {"ThisProductTime", nullptr, "ThisProductTime", &TextManager::thisProductTime,
     &TextManager::thisProductTimeNameBox},
    {"AllTimePlayed", "Time played", "AllTimePlayed", &TextManager::allTimePlayed, nullptr},
    {"AllTimeResetCurrency", "Diamonds earned", "AllTimeResetCurrency",
     &TextManager::allTimeResetCurrency, nullptr},
});

// The tracker: counters of what the player did, each caption with its value.
const auto kTrackerRows = std::to_array<RowSpec>({
    {"Drone", "Drones caught", "Drone", &TextManager::trackerDrone, nullptr},
    {"Wheel", "Dice rolled", "Wheel", &TextManager::trackerWheel, nullptr},
    {"Custom", "Customisations", "Custom", &TextManager::trackerCustom, nullptr},
    {"Diamond", "Diamond menu visits", "Diamond", &TextManager::trackerDiamond, nullptr},
    {"Ad", "Ads watched", "Ad", &TextManager::trackerAd, nullptr},
});

struct PictureSpec {
    const char* which;
    const char* caption;
    Image* ImageHandler::*image;
};

// The order here is the order on screen, left to right at x -300, 0 and 300.
const auto kPictures = std::to_array<PictureSpec>({
    {"This", "This run", &ImageHandler::statisticsThisProductImage},
    {"Best", "Best run", &ImageHandler::statisticsBestProductImage},
    {"Last", "Last run", &ImageHandler::statisticsLastProductImage},
});

SceneNode Caption(const std::string& prefix, const RowSpec& row) {
    const std::string key = row.key;
    const auto left = TextAnchor::MiddleLeft;
    if (row.name == nullptr) {
        return Label(prefix + "Caption" + key, -200.0f, 0.0f, 440.0f, 70.0f, row.caption,
                     Plain(34, colour::kMuted, left));
    }
    // The label starts empty and shows only what is written through the bound field, as in the
    // ThisReset row.
    if (row.caption == nullptr) {
        return Label(prefix + key + "Name", -200.0f, 0.0f, 440.0f, 70.0f, "",
                     Plain(34, colour::kMuted, left))
            .Bind<Text>(Into(row.name));
    }
    // With both set, the fixed heading sits 20 above the row's middle and the bound name 22 below
    // it, so an empty name still leaves the heading readable.
    return Box(prefix + "Captions" + key, -200.0f, 0.0f, 440.0f, 100.0f)
        .Children({
            Label(prefix + "Caption" + key, 0.0f, 20.0f, 440.0f, 46.0f, row.caption,
                  Plain(32, colour::kMuted, left)),
            Label(prefix + key + "Name", 0.0f, -22.0f, 440.0f, 40.0f, "",
                  Bold(28, colour::kInk, left))
                .Bind<Text>(Into(row.name)),
        });
}

// The caption spans x -420 to 20 and the value 30 to 410, which leaves 10 between them on a card
// 880 wide. Widening one means narrowing the other.
SceneNode Row(const std::string& prefix, const RowSpec& row, float y, bool shaded) {
    const std::string key = row.key;
    return Card(prefix + "Row" + key, 0.0f, y, 880.0f, 100.0f,
                shaded ? colour::kCardBlue : colour::kCard)
        .Children({
            Caption(prefix, row),
            Label(prefix + row.value, 220.0f, 0.0f, 380.0f, 70.0f, {},
                  Bold(36, colour::kInk, TextAnchor::MiddleRight))
                .Bind<Text>(Into(row.valueText)),
        });
}

// The rows from `top` down, every other one shaded.
template <std::size_t N>
void AddRows(std::vector<SceneNode>& contents, const std::string& prefix,
             const std::array<RowSpec, N>& rows, float top) {
    float y = top;
    bool shaded = false;
    for (const RowSpec& row : rows) {
        contents.push_back(Row(prefix, row, y, shaded));
        shaded = !shaded;
        // Cards are 100 high, so this step leaves a gap of 6: rows from 510 stand at 510, 404, 298
        // and so on.
        y -= 106.0f;
    }
}

// Five rows run from 210 to -214 and the close button's top edge is at -315; a sixth row, at -320,
// would overlap the button.
SceneNode TrackerPanel(SceneParts& parts) {
    std::vector<SceneNode> contents;
    contents.push_back(Label("TrackerTitle", 0.0f, 330.0f, 860.0f, 90.0f, "Tracker", Bold(56)));
    AddRows(contents, "Tracker", kTrackerRows, 210.0f);
    // The capture refers to the scene's SceneParts itself, not to this function's parameter, so it
    // outlives the call but needs that object to live as long as the button.
    contents.push_back(
        CaptionButton("TrackerCloseButton", 0.0f, -370.0f, 440.0f, 110.0f, "Close", colour::kOrange)
            .OnClick([&parts] { parts.trackerPanel->SetActive(false); }));
    return Modal("TrackerPanel", "TrackerCard", 960.0f, 900.0f, colour::kCream, std::move(contents))
        .BindObject(Into(parts.trackerPanel));
}

} // namespace

std::vector<SceneNode> StatisticsPanel::Nodes(const PanelContext& context) {
    SceneParts& parts = context.parts;
    std::vector<SceneNode> contents;
    contents.push_back(
        Label("StatisticsTitle", 0.0f, 630.0f, 860.0f, 100.0f, "Statistics", Bold(60)));
    AddRows(contents, "Statistics", kRows, 510.0f);
    float x = -300.0f;
    for (const PictureSpec& picture : kPictures) {
        const std::string which = picture.which;
        contents.push_back(
            Picture("Statistics" + which + "ProductImage", x, -370.0f, 130.0f, 130.0f)
                .Bind<Image>(Into(picture.image)));
        contents.push_back(Label("Statistics" + which + "ProductCaption", x, -470.0f, 260.0f, 50.0f,
                                 picture.caption, Bold(30, colour::kMuted)));
        x += 300.0f;
    }
    contents.push_back(CaptionButton("StatisticsTrackerButton", -210.0f, -610.0f, 380.0f, 120.0f,
                                     "Tracker", colour::kPurple)
                           .OnClick([&parts] {
                               // Called on every press and before the panel is activated, so what
                               // it sets is in place when the tracker appears. The statistics stay
                               // active underneath, and closing the tracker returns to them.
                               parts.texts->SetTrackerMenu();
                               parts.trackerPanel->SetActive(true);
                           }));
    contents.push_back(CaptionButton("StatisticsCloseButton", 210.0f, -610.0f, 380.0f, 120.0f,
                                     "Close", colour::kOrange)
                           .OnClick([&parts] { parts.statisticsPanel->SetActive(false); }));
    std::vector<SceneNode> nodes;
    // TutorialPanel reads this slot and the tracker's after the build to know when to give way, so
    // both modals must stay bound to SceneParts.
    nodes.push_back(Modal("StatisticsPanel", "StatisticsCard", 960.0f, 1460.0f, colour::kCream,
                          std::move(contents))
                        .With<StatisticsUpdater>()
                        .BindObject(Into(parts.statisticsPanel)));
    nodes.push_back(TrackerPanel(parts));
    return nodes;
}

} // namespace tessivane
