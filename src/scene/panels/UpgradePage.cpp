// The money upgrades: one row per upgrade with its level, description,
// next-level preview and buy button.

#include "economy/GameManager.hpp"
#include "economy/UpgradeRows.hpp"
#include "economy/UpgradeScript.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "growth/FloorManager.hpp"
#include "scene/ScenePieces.hpp"
#include "scene/panels/MenuPages.hpp"
#include "scene/panels/MenuRows.hpp"
#include "ui/TextManager.hpp"

#include <array>
#include <span>
#include <string>

namespace tessivane::pages {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

// How each row of UpgradeRows::Money() looks, in the same order.
struct MoneyRowLook {
    // Centre of the row on the page. Rows are 230 high and 250 apart, which leaves 20 between
    // them.
    float y;
    const char* glyph;
    const char* levelName;
    const char* priceName;
};

// Paired with UpgradeRows::Money() by index alone, so a reordering there must be repeated here or
// rows get another upgrade's glyph and node names. The tutorial keeps its own coordinates for the
// production price, so moving that row also means adjusting its highlight.
constexpr auto kMoneyRowLooks = std::to_array<MoneyRowLook>({
    {520.0f, "👆", "ManualLevel", "ManualFormula"},
    {270.0f, "🏭", "AutoLevel", "AutoFormula"},
    {20.0f, "📣", "MarketingLevel", "MarketingFormula"},
    {-230.0f, "🌙", "OfflineIncomeLevel", "OfflineIncomeFormula"},
    {-480.0f, "🏢", "FloorLevelTextBox", "FloorFormula"},
});

SceneNode MoneyRow(const UpgradeRow& rowSpec, const MoneyRowLook& look,
                   const PanelContext& context) {
    const std::string key = rowSpec.key;
    SceneNode row = Card(key + "Row", 0.0f, look.y, rows::kRowWidth, 230.0f, colour::kCard);
    row.Child(rows::RowIcon(key, look.glyph, colour::kCardBlue));
    row.Child(Label(look.levelName, rows::kTextX, 70.0f, rows::kTextWidth, 56.0f, "Level: 1",
                    Bold(38, colour::kInk, rows::kLeft))
                  .Bind<Text>(Into(rowSpec.level)));
    // A row without a description field gets fixed text, taller because it also takes the
    // preview's place; `next` is not read for it. Other rows stack level, description and preview
    // at 70, -2 and -76.
    if (rowSpec.description == nullptr) {
        row.Child(Label(key + "Description", rows::kTextX, -20.0f, rows::kTextWidth, 100.0f,
                        "Office level\nBigger offices earn more and open new floors.",
                        Plain(28, colour::kMuted, rows::kLeft)));
    } else {
        row.Child(Label(key + "Description", rows::kTextX, -2.0f, rows::kTextWidth, 80.0f, {},
                        Plain(28, colour::kMuted, rows::kLeft))
                      .Bind<Text>(Into(rowSpec.description)));
        row.Child(Label(key + "Next", rows::kTextX, -76.0f, rows::kTextWidth, 44.0f, {},
                        Bold(28, colour::kDeepGreen, rows::kLeft))
                      .Bind<Text>(Into(rowSpec.next)));
    }
    // The tutorial's production highlight builds its action with the same BuyAction, so a change
    // to how buying works reaches both.
    row.Child(BuyButton(rowSpec.control(), rows::kButtonX, 22.0f, look.priceName, colour::kGreen,
                        Into(rowSpec.priceText))
                  .Bind<CanvasGroup>(Into(rowSpec.buyButton))
                  .Bind<Image>(Into(&FloorManager::priceMenuButton))
                  .OnClick(rows::BuyAction(context.parts, rowSpec.buy,
                                           context.data.texts.warnings.notEnoughCoins)));
    // Only rows with a bar field get a progress bar, set below the buy button. The track and the
    // fill share one place and size, and the track is added first so that the fill lies over it.
    if (rowSpec.bar != nullptr) {
        row.Child(Card(key + "BarBack", rows::kButtonX, -76.0f, 250.0f, 24.0f, colour::kTrack)
                      .Bind<Image>(Into(&FloorManager::countBarBackground)));
        // The Filled type lets the image show only part of its width. The same image is bound to
        // two fields, the row's own and FloorManager's.
        row.Child(Card(key + "Bar", rows::kButtonX, -76.0f, 250.0f, 24.0f, colour::kOrange)
                      .Configure<Image>([](Image& bar) { bar.type = Image::Type::Filled; })
                      .Bind<Image>(Into(rowSpec.bar), Into(&FloorManager::countBarFill)));
    }
    return row;
}

} // namespace

SceneNode UpgradePage(const PanelContext& context) {
    SceneNode page = Box("UpgradeMenu", 0.0f, 0.0f, 1080.0f, 1320.0f);
    const std::span<const UpgradeRow> rows = UpgradeRows::Money();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // at() throws std::out_of_range if Money() has more rows than there are looks, while
        // surplus looks would simply go unused.
        page.Child(MoneyRow(rows[i], kMoneyRowLooks.at(i), context));
    }
    return page;
}

} // namespace tessivane::pages
