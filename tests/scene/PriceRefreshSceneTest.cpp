// The controller refreshes the upgrade prices and the menu's texts only when
// what they are computed from has changed. Whatever single field of the
// state changes, the texts and prices after the next frame are the ones a
// full refresh computes from that state.

#include "economy/FormulaManager.hpp"
#include "economy/GameManager.hpp"
#include "economy/UpgradeScript.hpp"
#include "engine/Text.hpp"
#include "scene/MainScene.hpp"
#include "state/GameData.hpp"
#include "state/save/SaveRecordLayout.hpp"
#include "support/SceneHarness.hpp"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace tessivane::test {
namespace {

const std::filesystem::path kDataDir = TESSIVANE_DATA_DIR;

BigInt Digits(std::size_t count, char digit) {
    return BigInt(std::string(count, digit));
}

// Everything the refresh produces, as text.
struct Shown {
    std::vector<std::string> texts;
    std::vector<std::string> prices;
    bool operator==(const Shown&) const = default;
};

class PriceRefreshSceneTest : public ::testing::Test {
protected:
    PriceRefreshSceneTest() {
        GameData::ResetDataInstance();
        main = std::make_unique<MainScene>(h.scene(), SceneData::Load(kDataDir));
        h.RunFrame();
        GameData::SetProfileAndCheckValues(GameData::dataInstance(), 1, "Ada", "Loom", "Socks");
        GameData& data = GameData::dataInstance();
        data.gameInfo.tutorialFinised = true;
        main->index().Object("NewGamePanel")->SetActive(false);
        // A late game, every upgrade partly bought, the upgrade menu open.
        FloorInformation& floor = data.floorInfo;
        data.gameInfo.resetCount = 3;
        data.gameInfo.totalCash = Digits(80, '7');
        data.gameInfo.ClickMilestoneMultiplier = BigInt(1) << 40;
        floor.FloorLevel = 40;
        floor.LevelFormulaAssist = Digits(60, '4');
        floor.ManualProductionLevel = 4;
        floor.ManualProductionCounter = 2;
        floor.ManualProductionFormulaAssist = Digits(50, '2');
        floor.AutoProductionLevel = 3;
        floor.AutoProductionCounter = 2;
        floor.AutoProduction = Digits(20, '5');
        floor.AutoProductionFormulaAssist = Digits(40, '6');
        floor.MarketingLevel = 3;
        floor.MarketingCounter = 1;
        floor.MarketingFormulaAssist = Digits(30, '1');
        floor.OfflineIncomeLevel = 2;
        floor.OfflineIncomeCounter = 3;
        floor.OfflineIncomeFormulaAssist = Digits(30, '8');
        floor.DiscountResetLevel = 2;
        floor.MarketResearchBonus = 4;
        floor.AutoProductionInstanceLevel = 3;
        floor.BoxPrice = 2;
        floor.BoxPriceLevel = 2;
        manager()->CheckSpeed();
        main->Press("UpgradeTabButton");
        h.RunFrames(5);
    }
    ~PriceRefreshSceneTest() override {
        main.reset();
        GameData::ResetDataInstance();
    }

    GameManager* manager() { return h.scene().FindObjectOfType<GameManager>(true); }
    UpgradeScript* menu() { return h.scene().FindObjectOfType<UpgradeScript>(true); }

    Shown Capture() {
        Shown shown;
        for (const Text* text : h.scene().FindObjectsOfType<Text>(true)) {
            shown.texts.push_back(text->text);
        }
        const FormulaManager& rules = *h.scene().FindObjectOfType<FormulaManager>(true);
        for (const BigInt* price :
             {&rules.canUpManual, &rules.canUpAuto, &rules.canUpMarketing,
              &rules.canUpOfflineIncome, &rules.canUpLevel, &rules.canUpBoxPrice,
              &rules.auxManualFormula, &rules.auxAutoFormula, &rules.auxMarketingFormula,
              &rules.auxOfflineIncomeFormula, &rules.auxLevelFormula}) {
            shown.prices.push_back(price->IsNull() ? "null" : price->ToString());
        }
        const UpgradeScript& m = *menu();
        for (const BigInt* price :
             {&m.productLevelFormula(), &m.autoProductionFormula(), &m.marketingFormula(),
              &m.offlineIncomeFormula(), &m.floorLevelFormula()}) {
            shown.prices.push_back(price->IsNull() ? "null" : price->ToString());
        }
        for (const std::int32_t price : {m.marketResearchFormula(), m.autoResetFormula(),
                                         m.discountResetFormula(), m.boxPriceResetFormula()}) {
            shown.prices.push_back(std::to_string(price));
        }
        return shown;
    }
    // What the full refresh of prices and menu texts shows for the state now.
    Shown FullyRefreshed() {
        manager()->FormulaCheck();
        menu()->MenuCheck();
        return Capture();
    }

    SceneHarness h;
    std::unique_ptr<MainScene> main;
};

// A change that a play could make to a field of `Record`: one more, a
// little less time, a larger value, the other truth value.
template <typename Record>
bool Change(Record& record, const typename RecordField<Record>::Member& member) {
    return std::visit(
        [&record](auto field) {
            using Value = std::remove_reference_t<decltype(record.*field)>;
            Value& value = record.*field;
            if constexpr (std::is_same_v<Value, bool>) {
                value = !value;
            } else if constexpr (std::is_same_v<Value, std::int32_t>) {
                value += 1;
            } else if constexpr (std::is_same_v<Value, float>) {
                value = value > 0.5f ? value - 0.1f : 0.9f;
            } else if constexpr (std::is_same_v<Value, BigInt>) {
                value = value.IsNull() ? BigInt(3) : value * BigInt(3) + BigInt(1);
            } else {
                return false; // names, lists and records: nothing a price shows
            }
            return true;
        },
        member);
}

template <typename Record>
void ExpectEachChangeRefreshed(Record& record, std::span<const RecordField<Record>> fields,
                               const std::function<Shown()>& afterAFrame,
                               const std::function<Shown()>& fullyRefreshed) {
    for (const RecordField<Record>& field : fields) {
        // A frame first, so the full refresh of the last check is what the
        // controller keeps when the field changes.
        afterAFrame();
        if (!Change(record, field.member)) {
            continue;
        }
        const Shown shown = afterAFrame();
        EXPECT_EQ(shown, fullyRefreshed()) << "after a change of " << field.name;
    }
}

TEST_F(PriceRefreshSceneTest, AfterAChangeOfAnyFieldTheFrameShowsWhatAFullRefreshShows) {
    const auto afterAFrame = [this] {
        h.RunFrame();
        return Capture();
    };
    const auto fullyRefreshed = [this] { return FullyRefreshed(); };
    ASSERT_EQ(afterAFrame(), fullyRefreshed());
    GameData& data = GameData::dataInstance();
    ExpectEachChangeRefreshed(data.floorInfo, SaveRecordLayout::FloorInformationFields(),
                              afterAFrame, fullyRefreshed);
    ExpectEachChangeRefreshed(data.gameInfo, SaveRecordLayout::GameInformationFields(), afterAFrame,
                              fullyRefreshed);
}

TEST_F(PriceRefreshSceneTest, PricesZeroedByTheRulesAreComputedAgain) {
    h.RunFrame();
    const Shown before = Capture();
    h.scene().FindObjectOfType<FormulaManager>(true)->Start(); // zeroes the kept prices
    h.RunFrame();
    EXPECT_EQ(Capture(), before);
}

TEST_F(PriceRefreshSceneTest, AChangedPriceTableIsPricedAgain) {
    GameData::dataInstance().floorInfo.FloorLevel = 5; // priced from the table
    h.RunFrame();
    const Shown before = Capture();
    h.scene().FindObjectOfType<FormulaManager>(true)->LevelPrice.at(5) *= 2;
    h.RunFrame();
    EXPECT_NE(Capture(), before);
    EXPECT_EQ(Capture(), FullyRefreshed());
}

} // namespace
} // namespace tessivane::test
