// The money upgrades: one row per upgrade with its level, description,
// next-level preview and buy button.

#include "economy/GameManager.hpp"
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
#include <string>

namespace tessivane::pages {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

using TextField = Text* TextManager::*;

struct MoneyRowSpec {
    const char* key;
    float y;
    const char* glyph;
    const char* levelName;
    const char* priceName;
    TextField level;
    TextField price;
    TextField description; // nullptr: the row has a fixed description
    TextField next;
    CanvasGroup* GameManager::*buyButton;
    Image* GameManager::*bar; // nullptr: no progress bar
    rows::Purchase buy;
};

const auto kMoneyRows = std::to_array<MoneyRowSpec>({
    {"Manual", 520.0f, "👆", "ManualLevel", "ManualFormula", &TextManager::manualLevel,
     &TextManager::manualFormula, &TextManager::manualDescription, &TextManager::manualNext,
     &GameManager::manualBuyBt, nullptr, &UpgradeScript::ProductLevelUpgrade},
    {"Auto", 270.0f, "🏭", "AutoLevel", "AutoFormula", &TextManager::autoLevel,
     &TextManager::autoFormula, &TextManager::autoDescription, &TextManager::autoNext,
     &GameManager::autoBuyBt, &GameManager::autoBar, &UpgradeScript::AutoProductionUpgrade},
    {"Marketing", 20.0f, "📣", "MarketingLevel", "MarketingFormula", &TextManager::marketingLevel,
     &TextManager::marketingFormula, &TextManager::marketingDescription,
     &TextManager::marketingNext, &GameManager::marketingBuyBt, &GameManager::marketingBar,
     &UpgradeScript::MarketingUpgrade},
    {"OfflineIncome", -230.0f, "🌙", "OfflineIncomeLevel", "OfflineIncomeFormula",
     &TextManager::offlineIncomeLevel, &TextManager::offlineIncomeFormula,
     &TextManager::offlineIncomeDescription, &TextManager::offlineNext,
     &GameManager::offlineIncomeBuyBt, &GameManager::offlineIncomeBar,
     &UpgradeScript::OfflineIncomeUpgrade},
    {"Level", -480.0f, "🏢", "FloorLevelTextBox", "FloorFormula", &TextManager::floorLevel,
     &TextManager::floorFormula, nullptr, nullptr, &GameManager::levelBuyBt, nullptr,
     &UpgradeScript::LevelUpgrade},
});

SceneNode MoneyRow(const MoneyRowSpec& rowSpec, const PanelContext& context) {
    const std::string key = rowSpec.key;
    SceneNode row = Card(key + "Row", 0.0f, rowSpec.y, rows::kRowWidth, 230.0f, colour::kCard);
    row.Child(rows::RowIcon(key, rowSpec.glyph, colour::kCardBlue));
    row.Child(Label(rowSpec.levelName, rows::kTextX, 70.0f, rows::kTextWidth, 56.0f, "Level: 1",
                    Bold(38, colour::kInk, rows::kLeft))
                  .Bind<Text>(Into(rowSpec.level)));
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
    row.Child(BuyButton(key + "BuyButton", rows::kButtonX, 22.0f, rowSpec.priceName, colour::kGreen,
                        Into(rowSpec.price))
                  .Bind<CanvasGroup>(Into(rowSpec.buyButton))
                  .Bind<Image>(Into(&FloorManager::priceMenuButton))
                  .OnClick(rows::BuyAction(context.parts, rowSpec.buy,
                                           context.data.texts.warnings.notEnoughCoins)));
    if (rowSpec.bar != nullptr) {
        row.Child(Card(key + "BarBack", rows::kButtonX, -76.0f, 250.0f, 24.0f, colour::kTrack)
                      .Bind<Image>(Into(&FloorManager::countBarBackground)));
        row.Child(Card(key + "Bar", rows::kButtonX, -76.0f, 250.0f, 24.0f, colour::kOrange)
                      .Configure<Image>([](Image& bar) { bar.type = Image::Type::Filled; })
                      .Bind<Image>(Into(rowSpec.bar), Into(&FloorManager::countBarFill)));
    }
    return row;
}

} // namespace

SceneNode UpgradePage(const PanelContext& context) {
    SceneNode page = Box("UpgradeMenu", 0.0f, 0.0f, 1080.0f, 1320.0f);
    for (const MoneyRowSpec& row : kMoneyRows) {
        page.Child(MoneyRow(row, context));
    }
    return page;
}

} // namespace tessivane::pages
