/*
 * Describes the main scene as trees of SceneNode, each made by a function that returns its root
 * for the caller to place. A position is the node's centre measured from its parent's centre, x to
 * the right and y upwards; the canvas is 1080 by 1920 units, so its edges lie at -540 and 540
 * across and -960 and 960 up. Siblings are listed from back to front, so covers and fills come
 * after what they lie on. Many names are a key plus a suffix, so changing a key renames several
 * nodes at once. Labels given {} start without text.
 */
#include "scene/MainLayout.hpp"

#include "engine/Animator.hpp"
#include "engine/Button.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Image.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/RawImage.hpp"
#include "engine/Scrollbar.hpp"
#include "engine/Slider.hpp"
#include "scene/PanelSlide.hpp"
#include "scene/ScenePieces.hpp"
#include "ui/PanelSwipe.hpp"
#include "ui/StatisticsUpdater.hpp"

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace tessivane::layout {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

constexpr TextAnchor kLeft = TextAnchor::MiddleLeft;
constexpr TextAnchor kRight = TextAnchor::MiddleRight;

// A dark rounded pill of the top bar with an icon and a value.
SceneNode Pill(std::string name, float x, float y, float width, float height,
               const std::string& iconName, const std::string& glyph, std::string valueName,
               int fontSize) {
    // The icon keeps 8 units free above and below, and the text takes the width that is left. For
    // a pill of 560 by 88 the icon is 72 wide at x = -232, the text starts at -182 and is 444
    // wide, and its centre is 40. It ends at 262, 18 units inside the right edge.
    const float iconSize = height - 16.0f;
    const float iconX = -width / 2 + 12.0f + iconSize / 2;
    const float textLeft = iconX + iconSize / 2 + 14.0f;
    const float textWidth = width / 2 - 18.0f - textLeft;
    return Card(std::move(name), x, y, width, height, colour::kNavyDeep)
        .Children({
            Icon(iconName, iconX, 0.0f, iconSize, glyph),
            Label(std::move(valueName), textLeft + textWidth / 2, 0.0f, textWidth, height - 10.0f,
                  "0", Bold(fontSize, colour::kWhite, kLeft)),
        });
}

// Spans y from 800 to the canvas top at 960. The two rows of pills nearly touch: the upper row
// ends at -16 and the lower one begins at -22, so a taller pill in either row would overlap the
// other.
SceneNode TopBar() {
    return Panel("TopBar", 0.0f, 880.0f, 1080.0f, 160.0f, colour::kNavy)
        .Children({
            Disc("AvatarBadge", -465.0f, 0.0f, 136.0f, colour::kGold),
            Picture("AvatarImage", -465.0f, 0.0f, 104.0f, 104.0f),
            Pill("CashPill", -95.0f, 28.0f, 560.0f, 88.0f, "CashIcon", "💰", "CashTextBox", 60),
            Pill("DiamondPill", 370.0f, 28.0f, 300.0f, 88.0f, "DiamondIcon", "💎",
                 "ResetCurrencyBox", 48),
            Pill("RollPill", -95.0f, -48.0f, 560.0f, 52.0f, "RollIcon", "🎲", "RollCount", 30),
            Pill("TicketPill", 370.0f, -48.0f, 300.0f, 52.0f, "TicketIcon", "🎟️",
                 "TicketTextBox", 34),
        });
}

// Reaches from y = 650 to 790, 10 units below the top bar. The name and the line under it share
// the left edge at -390 and the right edge at 500, so the widths and centres of these labels have
// to change together.
SceneNode ProfileCard() {
    return Card("Profile", 0.0f, 720.0f, 1040.0f, 140.0f, colour::kCard)
        .Children({
            Disc("ProductBadge", -450.0f, 0.0f, 116.0f, colour::kCardBlue),
            Picture("ProductImage", -450.0f, 0.0f, 88.0f, 88.0f),
            Label("ProductName", 55.0f, 32.0f, 890.0f, 56.0f, {}, Bold(44, colour::kInk, kLeft)),
            Label("ProfileName", -240.0f, -32.0f, 300.0f, 44.0f, {},
                  Bold(30, colour::kOrange, kLeft)),
            Label("ProfileCompany", 210.0f, -32.0f, 580.0f, 44.0f, {},
                  Plain(30, colour::kMuted, kLeft)),
        });
}

// Covers y from -530 to 630. The card is mostly transparent white, which lets the background show
// through, and the ground precedes the floor picture so that the floor stands in front of it.
SceneNode OfficeView() {
    return Card("OfficeView", 0.0f, 50.0f, 1040.0f, 1160.0f, Color(1.0f, 1.0f, 1.0f, 0.28f))
        .Children({
            Card("OfficeGround", 0.0f, -390.0f, 960.0f, 260.0f, Color(0.47f, 0.78f, 0.42f, 1.0f)),
            Picture("OfficeFloor", 0.0f, 30.0f, 760.0f, 760.0f),
            Label("WarningText", 0.0f, 520.0f, 960.0f, 70.0f, {},
                  Bold(38, Color(0.75f, 0.12f, 0.12f, 1.0f))),
            Label("TapHint", 0.0f, -470.0f, 900.0f, 70.0f, "Tap anywhere to sell!",
                  Bold(40, colour::kWhite)),
        });
}

// The bar is three nodes in the same rectangle: the track, the green fill over it and the
// half-transparent stripes on top. Moving or resizing the bar means changing all three.
SceneNode ProductionCard() {
    return Card("Production", 0.0f, -640.0f, 1040.0f, 170.0f, colour::kCard)
        .Children({
            Label("ProductionText", -250.0f, 42.0f, 480.0f, 56.0f, "Production",
                  Bold(36, colour::kInk, kLeft)),
            Label("ProfitBarText", 250.0f, 42.0f, 480.0f, 56.0f, {},
                  Bold(36, colour::kDeepGreen, kRight)),
            Card("ProductionBarBack", 0.0f, -34.0f, 980.0f, 60.0f, colour::kTrack),
            Card("ProductionBarFill", 0.0f, -34.0f, 980.0f, 60.0f, colour::kGreen),
            Box("ProductionBarStripes", 0.0f, -34.0f, 980.0f, 60.0f)
                .With<RawImage>([](RawImage& stripes) {
                    stripes.texture = "stripes";
                    stripes.color = Color(1.0f, 1.0f, 1.0f, 0.35f);
                    // Sixteen repeats over 980 units make tiles about 61 units wide, close to the
                    // bar's height of 60, so each tile is nearly square.
                    stripes.uvRect = Rect{0.0f, 0.0f, 16.0f, 1.0f}; // repeats along the bar
                }),
        });
}

// The icon and caption names are built from the button's name, for example "SettingsButtonIcon"
// and "SettingsButtonCaption". A width of 200 leaves 16 units between buttons placed 216 apart.
SceneNode MenuButton(const std::string& name, float x, const std::string& glyph,
                     std::string caption) {
    return Card(name, x, 0.0f, 200.0f, 166.0f, colour::kOrange)
        .With<Button>()
        .Children({
            Icon(name + "Icon", 0.0f, 24.0f, 84.0f, glyph),
            Label(name + "Caption", 0.0f, -52.0f, 188.0f, 44.0f, std::move(caption),
                  Bold(30, colour::kWhite)),
        });
}

// --- the bottom menu's pages ---

constexpr float kRowWidth = 1040.0f;
// Shared by the money and diamond rows so that their columns line up. The text column runs from
// -385 to 85, well clear of the 250-unit bar under the buy button, which starts at 255.
constexpr float kTextX = -150.0f;
constexpr float kTextWidth = 470.0f;
constexpr float kButtonX = 380.0f;

// The icon is a child of the disc, so its position 0, 0 is the disc's centre and it moves along
// with the disc.
SceneNode RowIcon(const std::string& key, const std::string& glyph) {
    return Disc(key + "IconBack", -440.0f, 0.0f, 140.0f, colour::kCardBlue)
        .Child(Icon(key + "Icon", 0.0f, 0.0f, 96.0f, glyph));
}

// One row of the money menu: level, description, next-level preview, buy button.
SceneNode MoneyRow(const std::string& key, float y, const std::string& glyph, bool withBar,
                   const std::string& levelName, const std::string& priceName) {
    SceneNode row = Card(key + "Row", 0.0f, y, kRowWidth, 230.0f, colour::kCard);
    row.Child(RowIcon(key, glyph));
    // The level and price names are passed in whole because they do not all follow the key: the
    // "Level" row uses "FloorLevelTextBox" and "FloorFormula".
    row.Child(Label(levelName, kTextX, 70.0f, kTextWidth, 56.0f, "Level: 1",
                    Bold(38, colour::kInk, kLeft)));
    // The office row has a fixed text of two lines, so its label is taller and there is no
    // "LevelNext" node. The other rows get an empty description and an empty preview line.
    if (key == "Level") {
        row.Child(Label("LevelDescription", kTextX, -20.0f, kTextWidth, 100.0f,
                        "Office level\nBigger offices earn more and open new floors.",
                        Plain(28, colour::kMuted, kLeft)));
    } else {
        row.Child(Label(key + "Description", kTextX, -2.0f, kTextWidth, 80.0f, {},
                        Plain(28, colour::kMuted, kLeft)));
        row.Child(Label(key + "Next", kTextX, -76.0f, kTextWidth, 44.0f, {},
                        Bold(28, colour::kDeepGreen, kLeft)));
    }
    row.Child(BuyButton(key + "BuyButton", kButtonX, 22.0f, priceName, colour::kGreen));
    // The fill has the same rectangle as its track and is added second, so it hides the track
    // wherever it is drawn. Rows without a bar have neither node, so a lookup of "ManualBar" finds
    // nothing.
    if (withBar) {
        row.Child(Card(key + "BarBack", kButtonX, -76.0f, 250.0f, 24.0f, colour::kTrack));
        row.Child(Card(key + "Bar", kButtonX, -76.0f, 250.0f, 24.0f, colour::kOrange));
    }
    return row;
}

// One row of the diamond menu, with its lock cover on top.
SceneNode DiamondRow(const std::string& key, float y, const std::string& glyph) {
    // The lock card has the full size of the row and is the last child, so it covers the texts and
    // the buy button while it is active. It is built active, in keeping with the starting text
    // "Locked". If the row's height changes, the cover's must too.
    return Card(key + "Row", 0.0f, y, kRowWidth, 250.0f, colour::kCardBlue)
        .Children({
            Disc(key + "IconBack", -440.0f, 0.0f, 140.0f, colour::kCard)
                .Child(Icon(key + "Icon", 0.0f, 0.0f, 96.0f, glyph)),
            Label(key + "Level", kTextX, 76.0f, kTextWidth, 56.0f, "Locked",
                  Bold(38, colour::kInk, kLeft)),
            Label(key + "Description", kTextX, -6.0f, kTextWidth, 96.0f, {},
                  Plain(28, colour::kMuted, kLeft)),
            Label(key + "NextLevel", kTextX, -86.0f, kTextWidth, 44.0f, {},
                  Bold(28, colour::kPurple, kLeft)),
            BuyButton(key + "BuyButton", kButtonX, 0.0f, key + "Formula", colour::kPurple),
            Card(key + "Lock", 0.0f, 0.0f, kRowWidth, 250.0f, Color(0.12f, 0.14f, 0.26f, 0.82f))
                .Children({
                    Icon(key + "LockIcon", -120.0f, 0.0f, 90.0f, "🔒"),
                    Label(key + "LockText", 60.0f, 0.0f, 240.0f, 70.0f, "Locked",
                          Bold(44, colour::kWhite, kLeft)),
                }),
        });
}

// Five rows of 230 units stand 250 apart, which leaves gaps of 20. They reach from 635 down to
// -595 on a page that ends at 660 and -660, so a sixth row at this spacing would not fit.
SceneNode UpgradePage() {
    return Box("UpgradeMenu", 0.0f, 0.0f, 1080.0f, 1320.0f)
        .Children({
            MoneyRow("Manual", 520.0f, "👆", false, "ManualLevel", "ManualFormula"),
            MoneyRow("Auto", 270.0f, "🏭", true, "AutoLevel", "AutoFormula"),
            MoneyRow("Marketing", 20.0f, "📣", true, "MarketingLevel", "MarketingFormula"),
            MoneyRow("OfflineIncome", -230.0f, "🌙", true, "OfflineIncomeLevel",
                     "OfflineIncomeFormula"),
            MoneyRow("Level", -480.0f, "🏢", false, "FloorLevelTextBox", "FloorFormula"),
        });
}

// The six office floors side by side, one per 1080 units; the panel slides
// so that one of them stands in the middle.
SceneNode FloorCarousel(std::size_t floorCount) {
    std::vector<SceneNode> slots;
    for (std::size_t i = 0; i < floorCount; ++i) {
        // Node names count from 0 and the visible text from 1: "FloorSlot0" shows "Floor 1".
        const std::string n = std::to_string(i);
        // The panel itself starts at kLeftEndX, so the negative offset cancels it and slot 0
        // stands in the middle of the page. Moving the panel left by i steps brings slot i there.
        const float x = -PanelSwipe::kLeftEndX + PanelSwipe::kScreenStep * static_cast<float>(i);
        slots.push_back(Card("FloorSlot" + n, x, 0.0f, 720.0f, 820.0f, colour::kCard)
                            .Children({
                                Disc("FloorBack" + n, 0.0f, 60.0f, 600.0f, colour::kCardBlue),
                                Picture("FloorPicture" + n, 0.0f, 60.0f, 500.0f, 500.0f),
                                Label("FloorName" + n, 0.0f, -330.0f, 600.0f, 80.0f,
                                      "Floor " + std::to_string(i + 1), Bold(52)),
                            }));
    }
    // 6480 is the width of six slots of 1080 units; it is written out here and not worked out from
    // floorCount.
    return Box("OfficeFloors", PanelSwipe::kLeftEndX, 60.0f, 6480.0f, 820.0f)
        .With<PanelSwipe>([](PanelSwipe& swipe) {
            swipe.smoothTransition = true;
            swipe.timeToMove = 0.4f;
        })
        .Children(std::move(slots));
}

// Stands one page step to the right of the upgrade page, which is at 0. The arrow buttons are
// siblings of the carousel and not its children, so they stay in place while the floors slide, and
// they come after it so that they lie in front.
SceneNode OfficePage(std::size_t floorCount) {
    return Box("OfficeMenu", kPageStep, 0.0f, 1080.0f, 1320.0f)
        .Children({
            Label("OfficeTitle", 0.0f, 580.0f, 900.0f, 90.0f, "Office floors", Bold(56)),
            FloorCarousel(floorCount),
            CaptionButton("FloorLeftButton", -460.0f, 60.0f, 110.0f, 170.0f, "<", colour::kOrange,
                          64),
            CaptionButton("FloorRightButton", 460.0f, 60.0f, 110.0f, 170.0f, ">", colour::kOrange,
                          64),
            Label("OfficeHint", 0.0f, -470.0f, 900.0f, 110.0f,
                  "Grow your office level to build new floors.", Plain(34, colour::kMuted)),
        });
}

// Third in the line of pages, two steps from the first. Rows of 250 units stand 280 apart, from
// 605 down to -485.
SceneNode DiamondPage() {
    return Box("DiamondMenu", 2.0f * kPageStep, 0.0f, 1080.0f, 1320.0f)
        .Children({
            DiamondRow("ManualReset", 480.0f, "🔬"),
            DiamondRow("AutoReset", 200.0f, "⚙️"),
            DiamondRow("DiscountReset", -80.0f, "🏷️"),
            DiamondRow("BoxPriceReset", -360.0f, "📦"),
        });
}

// Each tab is built in the muted colour, so nothing in this layout marks the page that is open at
// the start.
SceneNode PageTab(const std::string& name, float x, std::string caption) {
    return CaptionButton(name, x, 0.0f, 280.0f, 100.0f, std::move(caption), colour::kMuted, 38);
}

// A full-canvas dark shade that holds a card; the shade takes the taps that
// miss the card, so nothing below reacts.
SceneNode Modal(std::string name, std::string cardName, float width, float height, Color card,
                std::vector<SceneNode> contents) {
    // The returned node is the shade, not the card: activating it shows both, and a component the
    // caller adds lands on the shade. The contents are children of the card and are placed from
    // its centre.
    return Panel(std::move(name), 0.0f, 0.0f, 1080.0f, 1920.0f, colour::kShade)
        .Inactive()
        .Child(Card(std::move(cardName), 0.0f, 0.0f, width, height, card)
                   .Children(std::move(contents)));
}

// A settings row with an on/off switch (a whole-number slider) and its
// toggle button.
SceneNode SwitchRow(const std::string& key, float y, const std::string& glyph,
                    const std::string& caption) {
    return Card(key + "Row", 0.0f, y, 880.0f, 150.0f, colour::kCardBlue)
        .Children({
            Icon(key + "Icon", -370.0f, 0.0f, 90.0f, glyph),
            Label(key + "Label", -170.0f, 0.0f, 260.0f, 70.0f, caption,
                  Bold(44, colour::kInk, kLeft)),
            Card(key + "Slider", 110.0f, 0.0f, 170.0f, 80.0f, colour::kGreen)
                .With<Slider>([](Slider& s) {
                    // Whole numbers leave no resting place between off and on.
                    s.wholeNumbers = true;
                    // The value is set without telling listeners, so building the scene does not
                    // count as the player moving the switch. On at the start agrees with the knob
                    // at the right, the green track and the caption "On"; these are separate
                    // settings and must be changed together.
                    s.SetValueWithoutNotify(1.0f);
                })
                .Child(Disc(key + "SliderKnob", 45.0f, 0.0f, 66.0f, colour::kWhite)),
            CaptionButton(key + "ToggleButton", 315.0f, 0.0f, 180.0f, 100.0f, "On", colour::kGreen,
                          40),
        });
}

} // namespace

// The dots are stretched over the whole panel and so follow its size.
SceneNode Background() {
    return Panel("Background", 0.0f, 0.0f, 1080.0f, 1920.0f, colour::kSky)
        .Child(SceneNode("BackgroundDots").Stretch().With<RawImage>([](RawImage& dots) {
            dots.texture = "dots";
            dots.color = Color(1.0f, 1.0f, 1.0f, 0.18f);
            // Nine by sixteen repeats over 1080 by 1920 units make each tile 120 units square;
            // another ratio would stretch the dots.
            dots.uvRect = Rect{0.0f, 0.0f, 9.0f, 16.0f};
        }));
}

// TapArea repeats the rectangle of OfficeView, centre 0, 50 and size 1040 by 1160, and comes after
// it so that it lies in front and can take the taps. If one of the two is moved, the other has to
// follow.
SceneNode MainScreen() {
    return SceneNode("MainScreen")
        .Stretch()
        .Children({
            TopBar(),
            ProfileCard(),
            OfficeView(),
            Box("TapArea", 0.0f, 50.0f, 1040.0f, 1160.0f).With<Button>(),
            ProductionCard(),
        });
}

// The five centres are 216 units apart, a fifth of the canvas width. The strip fills y from -960
// to -770, and the production card above it ends at -725.
SceneNode MenuButtons() {
    return Panel("MenuButtons", 0.0f, -865.0f, 1080.0f, 190.0f, colour::kNavy)
        .Children({
            MenuButton("UpgradeTabButton", -432.0f, "🛠️", "Upgrades"),
            MenuButton("OfficeTabButton", -216.0f, "🏢", "Office"),
            MenuButton("DiamondTabButton", 0.0f, "💎", "Diamonds"),
            MenuButton("StatisticsButton", 216.0f, "📊", "Stats"),
            MenuButton("SettingsButton", 432.0f, "⚙️", "Settings"),
        });
}

// Being a Button over the whole canvas, the shade can react to a tap anywhere on it. It starts
// inactive, so it does not cover the main screen at first.
SceneNode MenuOverlay() {
    return Panel("MenuOverlay", 0.0f, 0.0f, 1080.0f, 1920.0f, Color(0.0f, 0.0f, 0.0f, 0.5f))
        .With<Button>()
        .Inactive();
}

// The panel is built at its closed position and stays active. The slide time and both heights are
// named constants defined outside this function, so code that moves the panel can use the same
// numbers. floorCount is passed on to the office page alone.
SceneNode CloudPanel(std::size_t floorCount) {
    return Card("CloudPanel", 0.0f, kCloudClosedY, 1080.0f, kCloudHeight, colour::kCream)
        .With<Animator>()
        .With<PanelSlide>([](PanelSlide& slide) { slide.duration = kCloudSlideSeconds; })
        .Children({
            Card("CloudHandle", 0.0f, 760.0f, 160.0f, 12.0f, colour::kTrack),
            Box("PageTabs", 0.0f, 690.0f, 1080.0f, 100.0f)
                .Children({
                    PageTab("UpgradePageTab", -370.0f, "Upgrades"),
                    PageTab("OfficePageTab", -80.0f, "Office"),
                    PageTab("DiamondPageTab", 210.0f, "Diamonds"),
                    CaptionButton("MenuCloseButton", 440.0f, 0.0f, 110.0f, 100.0f, "X",
                                  colour::kOrange, 44),
                }),
            Box("MenuScrollBar", 0.0f, 630.0f, 300.0f, 8.0f).With<Scrollbar>([](Scrollbar& bar) {
                // One step per page, with the handle as wide as one page's share: a count of 3
                // gives a third of the bar, 100 of its 300 units. The page count must match the
                // pages listed below.
                bar.numberOfSteps = static_cast<int>(kPageCount);
                bar.SetSize(1.0f / static_cast<float>(kPageCount));
            }),
            Box("MenuPages", 0.0f, -40.0f, 1080.0f, 1320.0f)
                .Children({UpgradePage(), OfficePage(floorCount), DiamondPage()}),
        });
}

SceneNode StatisticsPanel() {
    // Each row: a caption on the left (fixed, or written by the game) and
    // the value on the right.
    struct Row {
        // Names the row and its caption; the value has a name of its own because the two can
        // differ, as in "BestReset" and "BestResetCash".
        const char* key;
        const char* caption; // nullptr: the game writes the caption text
        const char* value;
    };
    // The array's length is taken from the list, so a new row needs just a new line here, as long
    // as there is room above the pictures.
    const auto table = std::to_array<Row>({
        {"AllTimeCash", "All-time earnings", "AllTimeCash"},
        {"TotalReset", "Company resets", "TotalReset"},
        {"BestReset", nullptr, "BestResetCash"},
        {"LastReset", nullptr, "LastResetCash"},
        {"ThisReset", nullptr, "ThisResetCash"},
        {"ThisProductTime", nullptr, "ThisProductTime"},
        {"AllTimePlayed", "Time played", "AllTimePlayed"},
        {"AllTimeResetCurrency", "Diamonds earned", "AllTimeResetCurrency"},
    });
    // Collects everything that goes on the card, the title, pictures and close button included,
    // since Modal takes the contents as one list.
    std::vector<SceneNode> rows;
    rows.push_back(Label("StatisticsTitle", 0.0f, 630.0f, 860.0f, 100.0f, "Statistics", Bold(60)));
    float y = 510.0f;
    bool shaded = false;
    for (const Row& row : table) {
        const std::string key = row.key;
        // A fixed caption and one the game writes get different name patterns:
        // "StatisticsCaptionTotalReset" but "StatisticsBestResetName". Giving a row a fixed
        // caption therefore also renames its label.
        const std::string captionName =
            row.caption != nullptr ? "StatisticsCaption" + key : "Statistics" + key + "Name";
        rows.push_back(Card("StatisticsRow" + key, 0.0f, y, 880.0f, 100.0f,
                            shaded ? colour::kCardBlue : colour::kCard)
                           .Children({
                               Label(captionName, -200.0f, 0.0f, 440.0f, 70.0f,
                                     row.caption != nullptr ? row.caption : "",
                                     Plain(34, colour::kMuted, kLeft)),
                               Label(std::string("Statistics") + row.value, 220.0f, 0.0f, 380.0f,
                                     70.0f, {}, Bold(36, colour::kInk, kRight)),
                           }));
        // Alternates the row colour, starting with the plain card colour.
        shaded = !shaded;
        // Rows of 100 units get gaps of 6. The eight rows run from 510 to -232, so the last ends
        // at -282, and the pictures below begin at -305. A ninth row would overlap them.
        y -= 106.0f;
    }
    // Each pair is the part of the node name and the visible caption, so "This" gives
    // "StatisticsThisProductImage". The three columns stand at -300, 0 and 300.
    const auto pictures = std::to_array<std::array<const char*, 2>>(
        {{"This", "This run"}, {"Best", "Best run"}, {"Last", "Last run"}});
    float x = -300.0f;
    for (const auto& picture : pictures) {
        const std::string which = picture[0];
        rows.push_back(Picture("Statistics" + which + "ProductImage", x, -370.0f, 130.0f, 130.0f));
        rows.push_back(Label("Statistics" + which + "ProductCaption", x, -470.0f, 260.0f, 50.0f,
                             picture[1], Bold(30, colour::kMuted)));
        x += 300.0f;
    }
    rows.push_back(CaptionButton("StatisticsCloseButton", 0.0f, -610.0f, 500.0f, 120.0f, "Close",
                                 colour::kOrange));
    // The updater is attached to the shade, the root that is switched on and off, and not to the
    // card inside it.
    return Modal("StatisticsPanel", "StatisticsCard", 960.0f, 1460.0f, colour::kCream,
                 std::move(rows))
        .With<StatisticsUpdater>();
}

// Three rows of 150 units stand 170 apart at 350, 180 and 10. The first two are switches with the
// keys "Music" and "Sound"; the third is laid out by hand with the same size and colour, so a
// change to SwitchRow's look has to be repeated there.
SceneNode SettingsPanel() {
    return Modal("SettingsPanel", "SettingsCard", 960.0f, 1240.0f, colour::kCream,
                 {
                     Label("SettingsTitle", 0.0f, 530.0f, 800.0f, 100.0f, "Settings", Bold(64)),
                     SwitchRow("Music", 350.0f, "🎵", "Music"),
                     SwitchRow("Sound", 180.0f, "🔊", "Sound"),
                     Card("ServiceRow", 0.0f, 10.0f, 880.0f, 150.0f, colour::kCardBlue)
                         .Children({
                             Label("ServiceLoginText", -200.0f, 0.0f, 420.0f, 70.0f,
                                   "Sign in with:", Bold(38, colour::kInk, kLeft)),
                             CaptionButton("SignInButton", 250.0f, 0.0f, 320.0f, 100.0f, "Sign in",
                                           colour::kPurple, 40),
                         }),
                     CaptionButton("SaveProgressButton", 0.0f, -170.0f, 640.0f, 120.0f,
                                   "Save progress", colour::kGreen),
                     Label("SettingsVersionText", 0.0f, -310.0f, 800.0f, 56.0f, {},
                           Plain(32, colour::kMuted)),
                     CaptionButton("SettingsCloseButton", 0.0f, -480.0f, 500.0f, 120.0f, "Close",
                                   colour::kOrange),
                 });
}

// Unlike the Modal panels, this shade does not hold its card: the pop-up is a separate node with
// its own inactive state, so showing one does not show the other. The shade has to be placed
// before the pop-up to lie behind it.
SceneNode DroneOverlay() {
    return Panel("OverlayPanel", 0.0f, 0.0f, 1080.0f, 1920.0f, colour::kShade).Inactive();
}

// The cash and diamond images share one place and are both built active, so they overlap unless
// one is hidden. The two particle nodes sit at the same point too, blue for diamonds and gold for
// cash.
SceneNode DronePopUp() {
    return Card("DronePopUp", 0.0f, 0.0f, 880.0f, 780.0f, colour::kCream)
        .Inactive()
        .Children({
            Label("DroneTitle", 0.0f, 300.0f, 800.0f, 80.0f, "A drone dropped a present!",
                  Bold(46)),
            Disc("DroneGlow", 0.0f, 110.0f, 260.0f, colour::kCardBlue),
            Icon("DroneCashImage", 0.0f, 110.0f, 200.0f, "💰"),
            Icon("DroneDiamondImage", 0.0f, 110.0f, 200.0f, "💎"),
            Label("DroneValue", 0.0f, -70.0f, 600.0f, 90.0f, {}, Bold(60, colour::kDeepGreen)),
            Box("DroneDiamondParticle", 0.0f, 110.0f, 10.0f, 10.0f)
                .With<ParticleSystem>(
                    [](ParticleSystem& p) { p.startColor = Color(0.4f, 0.8f, 1.0f, 1.0f); }),
            Box("DroneCashParticle", 0.0f, 110.0f, 10.0f, 10.0f)
                .With<ParticleSystem>(
                    [](ParticleSystem& p) { p.startColor = Color(1.0f, 0.85f, 0.3f, 1.0f); }),
            CaptionButton("DroneAdButton", -200.0f, -220.0f, 360.0f, 110.0f, "Double it",
                          colour::kPurple),
            CaptionButton("DroneRetrieveButton", 200.0f, -220.0f, 360.0f, 110.0f, "Collect",
                          colour::kGreen),
            CaptionButton("DroneCloseButton", 0.0f, -330.0f, 300.0f, 100.0f, "Take it",
                          colour::kMuted, 36),
        });
}

SceneNode NewGamePanel(std::size_t avatarCount, std::size_t productCount) {
    // A grid of picture choices: a card per choice, the picture its child.
    const auto choices = [](const std::string& prefix, std::size_t count, float top) {
        std::vector<SceneNode> grid;
        for (std::size_t i = 0; i < count; ++i) {
            // Fills rows of six from the left. Choice 7 is in column 1 of row 1, at x = -234 and
            // 160 below the top row. Columns 156 apart leave 16 units between cards of 140, and
            // rows 160 apart leave 20.
            const std::size_t column = i % 6;
            const std::size_t row = i / 6; // whole rows of six
            const float x = -390.0f + 156.0f * static_cast<float>(column);
            const float y = top - 160.0f * static_cast<float>(row);
            // The index is part of the name, so "AvatarButton3" with its child
            // "AvatarButton3Picture" belongs to picture number 3, counted from 0.
            const std::string name = prefix + std::to_string(i);
            grid.push_back(Card(name, x, y, 140.0f, 140.0f, colour::kCard)
                               .With<Button>()
                               .Child(Picture(name + "Picture", 0.0f, 0.0f, 104.0f, 104.0f)));
        }
        return grid;
    };
    std::vector<SceneNode> stepOne = {
        Icon("NewGameIcon", 0.0f, 700.0f, 150.0f, "🏢"),
        Label("NewGameTitle", 0.0f, 560.0f, 900.0f, 100.0f, "Found your company", Bold(64)),
        Input("PlayerNameInput", 0.0f, 400.0f, "Your name"),
        Input("CompanyNameInput", 0.0f, 260.0f, "Company name"),
        Label("AvatarPrompt", 0.0f, 130.0f, 900.0f, 70.0f, "Choose your picture",
              Bold(42, colour::kMuted)),
    };
    // With the top at 10, two rows fit: the second ends at -220 and the button below begins at
    // -230. A thirteenth choice would open a row at -310, on top of the button.
    for (SceneNode& choice : choices("AvatarButton", avatarCount, 10.0f)) {
        stepOne.push_back(std::move(choice));
    }
    stepOne.push_back(
        CaptionButton("ReadyButton", 0.0f, -300.0f, 560.0f, 140.0f, "Ready", colour::kGreen, 56));
    // The icon, title, first input and button have the same places and sizes as in step one, so
    // the frame of the page stays still when the steps change.
    std::vector<SceneNode> stepTwo = {
        Icon("ProductIcon", 0.0f, 700.0f, 150.0f, "📦"),
        Label("ProductTitle", 0.0f, 560.0f, 900.0f, 100.0f, "What will you sell?", Bold(64)),
        Input("ProductNameInput", 0.0f, 400.0f, "Product name"),
        Label("ProductPrompt", 0.0f, 270.0f, 900.0f, 70.0f, "Choose its picture",
              Bold(42, colour::kMuted)),
    };
    // This grid starts higher because step two has one input fewer. Twelve choices are the limit
    // here too: a third row would reach down to -240, past the button's upper edge at -230.
    for (SceneNode& choice : choices("ProductButton", productCount, 150.0f)) {
        stepTwo.push_back(std::move(choice));
    }
    stepTwo.push_back(CaptionButton("ReadyButtonTwo", 0.0f, -300.0f, 560.0f, 140.0f, "Found it",
                                    colour::kGreen, 56));
    // Both steps fill the same area, and just the second is inactive, so activating the panel
    // shows step one. Going on means switching one off and the other on. The dots come first and
    // lie behind both.
    return Panel("NewGamePanel", 0.0f, 0.0f, 1080.0f, 1920.0f, colour::kCream)
        .Inactive()
        .Children({
            SceneNode("NewGameDots").Stretch().With<RawImage>([](RawImage& dots) {
                dots.texture = "dots";
                dots.color = Color(0.45f, 0.74f, 0.95f, 0.25f);
                dots.uvRect = Rect{0.0f, 0.0f, 9.0f, 16.0f};
            }),
            SceneNode("NewGameStepOne").Stretch().Children(std::move(stepOne)),
            SceneNode("NewGameStepTwo").Stretch().Inactive().Children(std::move(stepTwo)),
        });
}

// The CanvasGroup is on the root, so its alpha fades the card and the amount together. "$1" is a
// starting text in the label, which has its own name so that it can be found and rewritten.
SceneNode TapValueTemplate() {
    return Card("TapValue", 0.0f, 0.0f, 260.0f, 100.0f, Color(0.07f, 0.10f, 0.22f, 0.45f))
        .With<CanvasGroup>()
        .Child(Label("TapValueText", 0.0f, 0.0f, 240.0f, 86.0f, "$1", Bold(56, colour::kGold)));
}

} // namespace tessivane::layout
