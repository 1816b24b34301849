// The upgrade rows as the built scene has them: each row's control is a
// button of its page, its price text is the caption of that button and
// shows the price the row reports, and the fade and bar the controller
// keeps for it belong to that row. A row whose columns point at another
// row's objects fails here, naming it.

#include "economy/GameManager.hpp"
#include "economy/UpgradeRows.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "scene/MainScene.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"
#include "ui/TextManager.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

namespace tessivane::test {
namespace {

const std::filesystem::path kDataDir = TESSIVANE_DATA_DIR;

class UpgradeRowsSceneTest : public ::testing::Test {
protected:
    UpgradeRowsSceneTest() {
        GameData::ResetDataInstance();
        main = std::make_unique<MainScene>(h.scene(), SceneData::Load(kDataDir));
        h.RunFrame();
    }
    ~UpgradeRowsSceneTest() override {
        main.reset();
        GameData::ResetDataInstance();
    }

    SceneHarness h;
    std::unique_ptr<MainScene> main;
};

TEST_F(UpgradeRowsSceneTest, EveryRowsColumnsPointAtItsOwnControl) {
    const SceneParts& parts = main->parts();
    for (const UpgradeRow& row : UpgradeRows::All()) {
        SCOPED_TRACE(row.key);
        GameObject* control = main->index().Object(row.control());
        ASSERT_NE(control, nullptr);
        const Text* price = parts.texts->*row.priceText;
        ASSERT_NE(price, nullptr);
        EXPECT_EQ(price->gameObject()->parent(), control) << "the price is its button's caption";
        if (row.buyButton != nullptr) {
            EXPECT_EQ(parts.gameManager->*row.buyButton, control->GetComponent<CanvasGroup>());
        }
        if (row.bar != nullptr) {
            const Image* bar = parts.gameManager->*row.bar;
            ASSERT_NE(bar, nullptr);
            EXPECT_EQ(bar->gameObject()->name, std::string(row.key) + "Bar");
            EXPECT_NE(row.stage, nullptr) << "a bar shows a stage";
        }
        EXPECT_EQ(UpgradeRows::ByControl(row.control()), &row);
    }
    EXPECT_EQ(UpgradeRows::ByControl("TapArea"), nullptr);
}

TEST_F(UpgradeRowsSceneTest, EachMoneyButtonShowsThePriceItsRowSellsAt) {
    const SceneParts& parts = main->parts();
    for (const UpgradeRow& row : UpgradeRows::Money()) {
        SCOPED_TRACE(row.key);
        const BigInt price = row.price(*parts.upgrades);
        ASSERT_FALSE(price.IsNull());
        const std::string shown = (parts.texts->*row.priceText)->text;
        EXPECT_EQ(shown, parts.texts->CashFormatting(price));
    }
}

} // namespace
} // namespace tessivane::test
