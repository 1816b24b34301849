/*
 * Builds the scrolling franchise menu and moves it. Nodes stacks one Row per franchise in a list
 * box and adds a drawn track and handle with a Scrollbar over them. Once the scene is built,
 * OnBuilt joins the managers' callbacks and makes the bar call ShowFrom, which places the list and
 * the handle from the same value and switches rows on and off. Sizes and positions come from the
 * constants below, so a new row height or window height carries through the scrolling.
 */
#include "scene/panels/FranchisePanel.hpp"

#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Scrollbar.hpp"
#include "engine/Text.hpp"
#include "goals/MilestoneHandler.hpp"
#include "growth/FranchiseManager.hpp"
#include "rewards/DiamondShopMenu.hpp"
#include "scene/ScenePieces.hpp"
#include "scene/panels/Modal.hpp"
#include "ui/MenuHandler.hpp"
#include "ui/TextManager.hpp"

#include <string>
#include <utility>

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

constexpr auto kLeft = TextAnchor::MiddleLeft;
constexpr float kRowHeight = 300.0f;
constexpr float kRowGap = 20.0f;
// Four rows take 4 * 320 - 20 = 1260, so they fit with 20 to spare.
constexpr float kWindowHeight = 1280.0f; // the part of the card the list shows: four rows
constexpr float kWindowTop = 600.0f;     // its top edge in the card
constexpr std::size_t kFranchises = FranchiseManager::kFranchises;
constexpr std::size_t kLevels = FranchiseManager::kMaxLevel;

const auto kGlyphs = std::to_array<const char*>({"🍔", "☕", "🏪", "🏨", "🏬"});
// One method per franchise in row order, as these methods take no index. Row reads this table and
// the glyphs with at(), so a franchise beyond the fifth would throw while the scene is being
// built.
const auto kLevelButtons = std::to_array<void (FranchiseManager::*)()>(
    {&FranchiseManager::UpgradeFranchiseOne, &FranchiseManager::UpgradeFranchiseTwo,
     &FranchiseManager::UpgradeFranchiseThree, &FranchiseManager::UpgradeFranchiseFour,
     &FranchiseManager::UpgradeFranchiseFive});

// The list's right edge is at 420 and the card's at 500, which leaves the bar a strip of its own.
// The Scrollbar's box is twice as wide as the drawn bar, from 449 to 481.
constexpr float kBarX = 465.0f;
constexpr float kBarWidth = 16.0f;

// A gap follows each row but the last: five rows give 5 * 320 - 20 = 1580.
float ListHeight() {
    return static_cast<float>(kFranchises) * (kRowHeight + kRowGap) - kRowGap;
}

// The handle is to the window as the window is to the list: 1280 * 1280 / 1580 is about 1037.
float HandleHeight() {
    return kWindowHeight * kWindowHeight / ListHeight();
}

} // namespace

SceneNode FranchisePanel::Row(std::size_t franchise, const PanelContext& context) {
    SceneParts& parts = context.parts;
    const std::string n = std::to_string(franchise);
    // From the list's top edge down.
    const float y = ListHeight() / 2.0f - kRowHeight / 2.0f -
                    static_cast<float>(franchise) * (kRowHeight + kRowGap);
    SceneNode marks = Box("FranchiseMarks" + n, -150.0f, -40.0f, 560.0f, 110.0f);
    for (std::size_t level = 0; level < kLevels; ++level) {
        const std::string m = n + std::to_string(level);
        // Five marks at a pitch of 112 run from -224 to 224, centred in their box of 560.
        const float x = -224.0f + static_cast<float>(level) * 112.0f;
        marks.Child(Disc("FranchiseMark" + m, x, 18.0f, 44.0f, colour::kTrack)
                        .Bind<Image>(Into(&FranchiseManager::_franchiseBall)));
        marks.Child(
            Label("FranchiseMultiplier" + m, x, -32.0f, 104.0f, 40.0f, {}, Bold(28, colour::kMuted))
                .Bind<Text>(Into(&TextManager::_franchiseMultiplier)));
    }
    // Picked while the row is built and copied into the press handler; the manager it is called on
    // is looked up through parts at the press.
    void (FranchiseManager::*levelUp)() = kLevelButtons.at(franchise);
    return Card("FranchiseRow" + n, 0.0f, y, 900.0f, kRowHeight, colour::kCard)
        .Children({
            Icon("FranchiseIcon" + n, -380.0f, 90.0f, 80.0f, kGlyphs.at(franchise)),
            Label("FranchiseName" + n, -150.0f, 90.0f, 360.0f, 60.0f,
                  "Franchise " + std::to_string(franchise + 1), Bold(40, colour::kInk, kLeft)),
            Label("FranchisePayOut" + n, 260.0f, 90.0f, 300.0f, 60.0f, {},
                  Bold(38, colour::kDeepGreen, TextAnchor::MiddleRight))
                .Bind<Text>(Into(&FranchiseManager::payOutText)),
            std::move(marks),
            Card("FranchiseBarBack" + n, -150.0f, -115.0f, 560.0f, 44.0f, colour::kTrack),
            Card("FranchiseBar" + n, -150.0f, -115.0f, 560.0f, 44.0f, colour::kGreen)
                .Configure<Image>([](Image& fill) {
                    fill.type = Image::Type::Filled;
                    fill.SetFillAmount(0.0f);
                })
                .Bind<Image>(Into(&FranchiseManager::barImage)),
            Label("FranchiseTime" + n, -150.0f, -115.0f, 300.0f, 40.0f, {}, Bold(30, colour::kInk))
                .Bind<Text>(Into(&FranchiseManager::franchiseTimeText)),
            Card("FranchiseLevelButton" + n, 310.0f, -70.0f, 220.0f, 130.0f, colour::kOrange)
                .With<Button>()
                .OnClick([&parts, levelUp] { (parts.franchises->*levelUp)(); })
                .Children({
                    Label("FranchiseLevelCaption" + n, 0.0f, 30.0f, 200.0f, 44.0f, "Level up",
                          Bold(30, colour::kWhite)),
                    Icon("FranchisePriceTicket" + n, -50.0f, -25.0f, 44.0f, "🎟️"),
                    Label("FranchisePrice" + n, 30.0f, -25.0f, 110.0f, 50.0f, {},
                          Bold(36, colour::kWhite))
                        .Bind<Text>(Into(&TextManager::_franchisePrice)),
                }),
            // Over the row while the franchise is locked: it takes the taps.
            Card("FranchiseLock" + n, 0.0f, 0.0f, 900.0f, kRowHeight,
                 Color(0.2f, 0.22f, 0.3f, 0.95f))
                .BindObject(Into(&FranchiseManager::_unlockImage))
                .Children({
                    Icon("FranchiseLockIcon" + n, 0.0f, 30.0f, 90.0f, "🔒"),
                    Label("FranchiseLockText" + n, 0.0f, -60.0f, 600.0f, 56.0f,
                          "Unlocked by office levels", Bold(34, colour::kWhite)),
                }),
        })
        .BindObject(Into(m_rows));
}

std::vector<SceneNode> FranchisePanel::Nodes(const PanelContext& context) {
    SceneParts& parts = context.parts;
    // The position is that of the box's centre, so half the height is taken off to bring the top
    // edge to 600: with five rows the centre is at -190.
    SceneNode list =
        Box("FranchiseList", -30.0f, kWindowTop - ListHeight() / 2.0f, 900.0f, ListHeight());
    list.BindObject(Into(m_list));
    for (std::size_t franchise = 0; franchise < kFranchises; ++franchise) {
        list.Child(Row(franchise, context));
    }
    std::vector<SceneNode> contents;
    contents.push_back(Label("FranchiseHeading", -120.0f, 680.0f, 600.0f, 90.0f, "Franchises",
                             Bold(56, colour::kInk)));
    contents.push_back(CaptionButton("FranchiseCloseButton", 400.0f, 680.0f, 110.0f, 100.0f, "X",
                                     colour::kOrange, 44)
                           .OnClick([&parts] {
                               parts.franchisePanel->SetActive(false);
                               parts.menu->ScrollbarReset();
                           }));
    contents.push_back(std::move(list));
    const float barY = kWindowTop - kWindowHeight / 2.0f;
    contents.push_back(
        Card("FranchiseScrollTrack", kBarX, barY, kBarWidth, kWindowHeight, colour::kTrack)
            .Configure<Image>([](Image& track) { track.raycastTarget = false; }));
    contents.push_back(
        Card("FranchiseScrollHandle", kBarX, barY, kBarWidth, HandleHeight(), colour::kMuted)
            .Configure<Image>([](Image& handle) { handle.raycastTarget = false; })
            .BindObject(Into(m_handle)));
    // The Scrollbar has a box of its own over the track and the handle. Those two are no raycast
    // targets, so they do not take the touches meant for it.
    contents.push_back(Box("FranchiseScrollBar", kBarX, barY, kBarWidth * 2.0f, kWindowHeight)
                           .With<Scrollbar>([](Scrollbar& bar) {
                               bar.SetSize(kWindowHeight / ListHeight());
                               bar.SetValueWithoutNotify(1.0f);
                           })
                           .Bind<Scrollbar>(Into(&MenuHandler::franchiseScrollBar)));
    std::vector<SceneNode> nodes;
    nodes.push_back(Modal("FranchisePanel", "FranchiseCard", 1000.0f, 1600.0f, colour::kCream,
                          std::move(contents))
                        .BindObject(Into(parts.franchisePanel)));
    return nodes;
}

// Must run after the scene is built: it follows the pointers in parts, and the scroll bar it reads
// is bound by a node made in Nodes.
void FranchisePanel::OnBuilt(const PanelContext& context) {
    SceneParts& parts = context.parts;
    parts.franchises->levelMarkColor = colour::kGreen;
    // Office-level milestones unlock franchises; an unlocked franchise turns
    // two squares of the dice board to tickets.
    parts.milestones->unlockFranchise = [&parts](std::int32_t index) {
        parts.franchises->UnlockFranchise(index);
    };
    parts.franchises->later.checkFranchises = [&parts] { parts.diamondShop->CheckFranchises(); };
    Scrollbar& bar = *context.parts.menu->franchiseScrollBar;
    bar.onValueChanged.AddListener([this](float value) { ShowFrom(value); });
    // Adding a listener does not call it, so the list, the handle and the rows are placed once
    // here for the bar's first value.
    ShowFrom(bar.value());
}

void FranchisePanel::ShowFrom(float value) const {
    // How far the list can move: 1580 - 1280 = 300 with five rows. This needs a list longer than
    // the window; with four rows it would be -20.
    const float overflow = ListHeight() - kWindowHeight;
    // The list's top edge sits at the window's top when the bar is at 1.
    const float shift = (1.0f - value) * overflow;
    // At value 0 the list has moved up by 300 to a centre of 110, and its bottom edge meets the
    // window's at -680.
    m_list->transform.anchoredPosition.y = kWindowTop - ListHeight() / 2.0f + shift;
    const float travel = kWindowHeight - HandleHeight();
    // The handle moves down while the list moves up: its centre goes from about 81.5 at value 1 to
    // -161.5 at value 0, where its lower edge is at -680 too.
    m_handle->transform.anchoredPosition.y =
        kWindowTop - HandleHeight() / 2.0f - (1.0f - value) * travel;
    // The index stands for the row's place in the list, so m_rows has to keep the order in which
    // Nodes adds the rows.
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        // Below the window's top edge, in the window.
        const float top = shift - static_cast<float>(row) * (kRowHeight + kRowGap);
        const float bottom = top - kRowHeight;
        // A row is shown when the whole of it is in the window. At value 0.5 the shift is 150: row
        // 0 has its top at 150 and row 4 its bottom at -1430, so rows 1 to 3 show. The half unit
        // absorbs float rounding for a row right on an edge, such as row 4 at value 0, whose
        // bottom is at -1280.
        m_rows[row]->SetActive(top <= 0.5f && bottom >= -kWindowHeight - 0.5f);
    }
}

} // namespace tessivane
