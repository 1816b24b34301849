// The diamond upgrades: one row per upgrade, each under a lock cover until
// the game unlocks it.

#include "economy/GameManager.hpp"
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
#include <string>

namespace tessivane::pages {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

using TextField = Text* TextManager::*;

struct DiamondRowSpec {
    const char* key;
    float y;
    const char* glyph;
    TextField level;
    TextField price;
    TextField description;
    TextField next;
    CanvasGroup* GameManager::*buyButton; // nullptr: the game does not fade it
    rows::Purchase buy;
};

// In unlocking order: the lock covers are bound in this order.
const auto kDiamondRows = std::to_array<DiamondRowSpec>({
    {"ManualReset", 480.0f, "🔬", &TextManager::manualResetLevel, &TextManager::manualResetFormula,
     &TextManager::manualResetDescription, &TextManager::manualResetNextLevel, nullptr,
     &UpgradeScript::MarketResearchUpgrade},
    {"AutoReset", 200.0f, "⚙️", &TextManager::autoResetLevel, &TextManager::autoResetFormula,
     &TextManager::autoResetDescription, &TextManager::autoResetNextLevel, nullptr,
     &UpgradeScript::AutoInstanceResetUpgrade},
    {"DiscountReset", -80.0f, "🏷️", &TextManager::discountResetLevel,
     &TextManager::discountResetFormula, &TextManager::discountResetDescription,
     &TextManager::discountResetNextLevel, nullptr, &UpgradeScript::DiscountResetUpgrade},
    {"BoxPriceReset", -360.0f, "📦", &TextManager::boxPriceResetLevel,
     &TextManager::boxPriceResetFormula, &TextManager::boxPriceResetDescription,
     &TextManager::boxPriceResetNextLevel, &GameManager::boxPriceBuyBt,
     &UpgradeScript::BoxPriceResetUpgrade},
});

SceneNode DiamondRow(const DiamondRowSpec& rowSpec, const PanelContext& context) {
    const SceneParts& parts = context.parts;
    const WarningMessages& warnings = context.data.texts.warnings;
    const std::string key = rowSpec.key;
    SceneNode buyButton = BuyButton(key + "BuyButton", rows::kButtonX, 0.0f, key + "Formula",
                                    colour::kPurple, Into(rowSpec.price));
    if (rowSpec.buyButton != nullptr) {
        buyButton.Bind<CanvasGroup>(Into(rowSpec.buyButton));
    }
    buyButton.OnClick(rows::BuyAction(parts, rowSpec.buy, warnings.notEnoughDiamonds));
    return Card(key + "Row", 0.0f, rowSpec.y, rows::kRowWidth, 250.0f, colour::kCardBlue)
        .Children({
            rows::RowIcon(key, rowSpec.glyph, colour::kCard),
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

SceneNode DiamondPage(const PanelContext& context) {
    SceneNode page = Box("DiamondMenu", 2.0f * layout::kPageStep, 0.0f, 1080.0f, 1320.0f);
    for (const DiamondRowSpec& row : kDiamondRows) {
        page.Child(DiamondRow(row, context));
    }
    return page;
}

} // namespace tessivane::pages
