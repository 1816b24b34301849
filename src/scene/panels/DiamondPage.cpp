// The diamond upgrades: one row per upgrade, each under a lock cover until
// the game unlocks it.

#include "economy/GameManager.hpp"
#include "economy/UpgradeRows.hpp"
#include "economy/UpgradeScript.hpp"
#include "engine/Button.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Text.hpp"
#include "scene/MainLayout.hpp"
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

// How each row of UpgradeRows::Diamonds() looks, in the same order (their
// unlocking order: the lock covers are bound in this order).
struct DiamondRowLook {
    // Centre of the row on the page. Rows are 250 high and 280 apart, which leaves a gap of 30.
    float y;
    const char* glyph;
};

// Matched to UpgradeRows::Diamonds() by index alone, so a row added, removed or moved there needs
// the same change here.
constexpr auto kDiamondRowLooks = std::to_array<DiamondRowLook>({
    {480.0f, "🔬"},
    {200.0f, "⚙️"},
    {-80.0f, "🏷️"},
    {-360.0f, "📦"},
});

// Builds one row, with the member pointers in rowSpec saying which fields receive its texts and
// its button. The lock cover has the size of the whole row and comes last among the children, so
// that it lies over the buy button as well.
SceneNode DiamondRow(const UpgradeRow& rowSpec, const DiamondRowLook& look,
                     const PanelContext& context) {
    const SceneParts& parts = context.parts;
    const WarningMessages& warnings = context.data.texts.warnings;
    // Prefix of the object names in this row, so two rows with the same key would produce equal
    // names.
    const std::string key = rowSpec.key;
    SceneNode buyButton = BuyButton(rowSpec.control(), rows::kButtonX, 0.0f, key + "Formula",
                                    colour::kPurple, Into(rowSpec.priceText));
    // A row may come without this target; the button is then built with no CanvasGroup binding.
    if (rowSpec.buyButton != nullptr) {
        buyButton.Bind<CanvasGroup>(Into(rowSpec.buyButton));
    }
    buyButton.OnClick(rows::BuyAction(parts, rowSpec.buy, warnings.notEnoughDiamonds));
    return Card(key + "Row", 0.0f, look.y, rows::kRowWidth, 250.0f, colour::kCardBlue)
        .Children({
            rows::RowIcon(key, look.glyph, colour::kCard),
            Label(key + "Level", rows::kTextX, 76.0f, rows::kTextWidth, 56.0f, "Locked",
                  Bold(38, colour::kInk, rows::kLeft))
                .Bind<Text>(Into(rowSpec.level)),
            Label(key + "Description", rows::kTextX, -6.0f, rows::kTextWidth, 96.0f, {},
                  Plain(28, colour::kMuted, rows::kLeft))
                .Bind<Text>(Into(rowSpec.description)),
            Label(key + "NextLevel", rows::kTextX, -86.0f, rows::kTextWidth, 44.0f, {},
                  Bold(28, colour::kPurple, rows::kLeft))
                .Bind<Text>(Into(rowSpec.next)),
            std::move(buyButton),
            Card(key + "Lock", 0.0f, 0.0f, rows::kRowWidth, 250.0f,
                 Color(0.12f, 0.14f, 0.26f, 0.95f))
                .BindObject(Into(&UpgradeScript::_unlockImage))
                // The cover takes the presses meant for the row under it.
                .With<Button>()
                .OnClick([&parts, message = warnings.lockedUpgrade] {
                    // The message is copied into the handler, while the TextManager is looked up
                    // through parts at the press.
                    parts.texts->WarningText(message);
                })
                .Children({
                    Icon(key + "LockIcon", -120.0f, 0.0f, 90.0f, "🔒"),
                    Label(key + "LockText", 60.0f, 0.0f, 240.0f, 70.0f, "Locked",
                          Bold(44, colour::kWhite, rows::kLeft)),
                }),
        });
}

} // namespace

// Places the page two page steps to the right of x = 0 and fills it with one row per diamond
// upgrade, in table order.
SceneNode DiamondPage(const PanelContext& context) {
    SceneNode page = Box("DiamondMenu", 2.0f * layout::kPageStep, 0.0f, 1080.0f, 1320.0f);
    const std::span<const UpgradeRow> rows = UpgradeRows::Diamonds();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The lookup is bounds-checked: a fifth upgrade without a look of its own would throw
        // std::out_of_range while the page is built, not read past the array.
        page.Child(DiamondRow(rows[i], kDiamondRowLooks.at(i), context));
    }
    return page;
}

} // namespace tessivane::pages
