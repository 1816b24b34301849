// The picture handler with the real picture tables: which picture each
// choice and each run shows, and the two looks of the floor-building pop-up.

#include "ui/ImageHandler.hpp"

#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"
#include "ui/PictureTable.hpp"

#include <gtest/gtest.h>
#include <string>

namespace tessivane {
namespace {

using test::SceneHarness;

// Checks which sprite the picture handler puts on which image, using the shipped picture tables,
// loaded once on first use and then shared. The fixture gives every image field its own image with
// a marker sprite, so an image still holding the marker shows that nothing was written to it.
// Tests change the shared game record or call a handler method, then compare the image with the
// table entry of the expected index. Two tests call no handler method and let a frame run, so that
// the handler's own start does the work. The record outlives a test and is therefore reset before
// and after each one.
const PictureTable& RealPictures() {
    static const PictureTable table =
        PictureTable::LoadFile(std::string(TESSIVANE_DATA_DIR) + "/pictures.json");
    return table;
}

class ImageHandlerTest : public ::testing::Test {
protected:
    ImageHandlerTest() {
        // The record is renewed before the handler exists, so choices stored by an earlier test
        // cannot reach it.
        GameData::ResetDataInstance();
        handler = harness.Create("Pictures")->AddComponent<ImageHandler>();
        RealPictures().ApplyTo(*handler);
        ImageHandler& h = *handler;
        // The list holds the addresses of the handler's pointer fields, so one loop can fill them
        // all. Each field gets a separate image; a shared one would let a write to the wrong field
        // go unnoticed.
        for (Image** field :
             {&h.playerProductImage, &h.playerAvatarImage, &h.playerAvatarMainMenu, &h.activeFloor,
              &h.resetProductImage, &h.resetProductImageTwo, &h.resetNewFloorImage,
              &h.statisticsThisProductImage, &h.statisticsBestProductImage,
              &h.statisticsLastProductImage, &h.lockedFloorBuilding, &h.unlockedFloorBuilding}) {
            *field = MakeImage();
        }
        h.playerProductImageUI = {MakeImage(), MakeImage()};
        h.unlockButton = harness.Create("Open floor")->AddComponent<Button>();
        h.buildingButton = harness.Create("Building");
        // Hidden from the start, so that finding it active later proves that the handler showed
        // it.
        h.buildingButton->SetActive(false);
    }
    ~ImageHandlerTest() override { GameData::ResetDataInstance(); }

    Image* MakeImage() { return harness.Create("Image")->AddComponent<Image>(unset); }

    // at() throws for an index outside the table, so a wrong expectation or a shortened data file
    // fails the test instead of reading past the end.
    static const Sprite& Product(std::size_t i) { return RealPictures().products.at(i); }
    static const Sprite& Avatar(std::size_t i) { return RealPictures().avatars.at(i); }
    static const Sprite& Floor(std::size_t i) { return RealPictures().floors.at(i); }
    static GameInformation& Game() { return GameData::dataInstance().gameInfo; }

    // Declared before anything that uses it: members are built in this order, so the marker and
    // the harness are ready when the constructor body calls MakeImage.
    const Sprite unset{"unset", "?"};
    SceneHarness harness;
    ImageHandler* handler = nullptr;
};

TEST_F(ImageHandlerTest, ChoicesPickTheirPictureByIndex) {
    // Runs over as many avatars as the data file holds, so the test follows the table when
    // pictures are added or removed.
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(RealPictures().avatars.size()); ++i) {
        handler->ChangeAvatar(i);
        EXPECT_EQ(handler->playerAvatarImage->sprite, Avatar(static_cast<std::size_t>(i)));
        EXPECT_EQ(handler->playerAvatarMainMenu->sprite, Avatar(static_cast<std::size_t>(i)));
    }
    handler->ChangeProduct(3);
    EXPECT_EQ(handler->playerProductImage->sprite, Product(3));
    // One product choice must reach every image in the list as well as the single product image.
    for (const Image* image : handler->playerProductImageUI) {
        EXPECT_EQ(image->sprite, Product(3));
    }
}

TEST_F(ImageHandlerTest, StartOfTheGameShowsTheStoredChoices) {
    Game().PlayerProduct = 4;
    Game().PlayerAvatar = 2;
    handler->CheckSprites();
    EXPECT_EQ(handler->playerProductImage->sprite, Product(4));
    EXPECT_EQ(handler->playerAvatarImage->sprite, Avatar(2));
    EXPECT_EQ(handler->playerAvatarMainMenu->sprite, Avatar(2));
}

TEST_F(ImageHandlerTest, StatisticsShowNoRunYetForRunsNotMade) {
    Game().PlayerProduct = 1;
    handler->CheckStatistics(); // a fresh game: best and last runs hold picture 6
    EXPECT_EQ(handler->statisticsBestProductImage->sprite, Product(6));
    EXPECT_EQ(handler->statisticsLastProductImage->sprite, Product(6));
    EXPECT_EQ(handler->statisticsThisProductImage->sprite, Product(1));
    // Guards the checks above: if pictures 6 and 1 were equal, they could not tell an unmade run
    // from the current product.
    EXPECT_NE(Product(6), Product(1));

    Game().bestReset.Image = 5;
    // Index 0 is an ordinary picture here and must not be taken for a missing run.
    Game().lastReset.Image = 0;
    handler->CheckStatistics();
    EXPECT_EQ(handler->statisticsBestProductImage->sprite, Product(5));
    EXPECT_EQ(handler->statisticsLastProductImage->sprite, Product(0));
}

TEST_F(ImageHandlerTest, ResetPanelPictures) {
    Game().PlayerProduct = 2;
    handler->CheckResetSprites();
    EXPECT_EQ(handler->resetProductImage->sprite, Product(2));
    EXPECT_EQ(handler->resetProductImageTwo->sprite, Product(2));

    // One call both stores the choice and redraws the two reset images; CheckResetSprites is not
    // called again before they are compared.
    handler->SetPlayerResetProductIndex(5);
    EXPECT_EQ(Game().PlayerProduct, 5);
    EXPECT_EQ(handler->resetProductImage->sprite, Product(5));
    EXPECT_EQ(handler->resetProductImageTwo->sprite, Product(5));
}

TEST_F(ImageHandlerTest, FloorPicturesByNumber) {
    const struct {
        std::int32_t number;
        bool shown;
    } floors[] = {{0, true}, {3, true}, {5, true}, {6, false}, {-1, false}};
    for (const auto& c : floors) {
        // Puts the marker back before each case. Without it the image would still show floor 5
        // when number 6 is tried, and a correctly ignored number would look like a written
        // picture.
        handler->activeFloor->sprite = unset;
        handler->SetPlayerFloor(c.number);
        // Floor is evaluated only for cases that show a picture; for -1 the cast would give a huge
        // index and at() would throw.
        EXPECT_EQ(handler->activeFloor->sprite,
                  c.shown ? Floor(static_cast<std::size_t>(c.number)) : unset)
            << c.number;
    }
    const struct {
        std::int32_t index;
        bool shown;
    } newFloors[] = {{0, false}, {1, true}, {5, true}, {6, false}};
    for (const auto& c : newFloors) {
        handler->resetNewFloorImage->sprite = unset;
        handler->CheckResetNewFloor(c.index);
        EXPECT_EQ(handler->resetNewFloorImage->sprite,
                  c.shown ? Floor(static_cast<std::size_t>(c.index)) : unset)
            << c.index;
    }
}

TEST_F(ImageHandlerTest, FloorBuildingPopUpLooks) {
    handler->UnlockFloorPopUpSetUp(2);
    EXPECT_FALSE(handler->unlockButton->interactable);
    EXPECT_TRUE(handler->buildingButton->activeSelf());
    EXPECT_TRUE(handler->lockedFloorBuilding->gameObject()->activeSelf());
    EXPECT_FALSE(handler->unlockedFloorBuilding->gameObject()->activeSelf());
    EXPECT_EQ(handler->lockedFloorBuilding->sprite, Floor(2));
    // The hidden image gets the picture too, although only the locked one is on show at this
    // point.
    EXPECT_EQ(handler->unlockedFloorBuilding->sprite, Floor(2));

    handler->UnlockFloorVisual();
    EXPECT_TRUE(handler->unlockButton->interactable);
    EXPECT_FALSE(handler->lockedFloorBuilding->gameObject()->activeSelf());
    EXPECT_TRUE(handler->unlockedFloorBuilding->gameObject()->activeSelf());

    // An index outside 1-5 switches to the building look but keeps the picture.
    handler->UnlockFloorPopUpSetUp(7);
    EXPECT_FALSE(handler->unlockButton->interactable);
    EXPECT_TRUE(handler->lockedFloorBuilding->gameObject()->activeSelf());
    EXPECT_EQ(handler->lockedFloorBuilding->sprite, Floor(2));
}

TEST_F(ImageHandlerTest, StartShowsAFloorUnderConstruction) {
    // Stored before the first frame, because the handler looks for a floor under construction when
    // it starts. No pop-up method is called by the test.
    Game().whichFloorBuilding = 4;
    harness.RunFrame();
    EXPECT_FALSE(handler->unlockButton->interactable);
    EXPECT_TRUE(handler->buildingButton->activeSelf());
    EXPECT_EQ(handler->lockedFloorBuilding->sprite, Floor(4));
}

TEST_F(ImageHandlerTest, NoFloorUnderConstructionLeavesThePopUp) {
    // The record stays as the reset left it, so the first frame must keep the state the fixture
    // built: usable button, hidden building, marker sprite.
    harness.RunFrame();
    EXPECT_TRUE(handler->unlockButton->interactable);
    EXPECT_FALSE(handler->buildingButton->activeSelf());
    EXPECT_EQ(handler->lockedFloorBuilding->sprite, unset);
}

TEST_F(ImageHandlerTest, IndicesFromAStoredRecordOutsideTheTablesChangeNothing) {
    // The product table ends at 6, so 7 is just past it; -3 and 1000 cover a negative index and
    // one far outside.
    Game().PlayerProduct = 7;
    Game().PlayerAvatar = -3;
    Game().bestReset.Image = 1000;
    handler->CheckSprites();
    handler->CheckStatistics();
    handler->CheckResetSprites();
    EXPECT_EQ(handler->playerProductImage->sprite, unset);
    EXPECT_EQ(handler->playerAvatarImage->sprite, unset);
    EXPECT_EQ(handler->statisticsBestProductImage->sprite, unset);
    EXPECT_EQ(handler->resetProductImage->sprite, unset);
    // The last run still holds its default 6. Its image is set even though the best run's index
    // was refused in the same call, so one bad index does not stop the others.
    EXPECT_EQ(handler->statisticsLastProductImage->sprite, Product(6));
    EXPECT_TRUE(harness.Logged(LogLevel::Warning, "no picture 7 in products"));
}

} // namespace
} // namespace tessivane
