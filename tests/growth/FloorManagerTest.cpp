// The customisation menu: unlock marks, choices, the floor reveal and what a
// colour scheme paints.

#include "growth/FloorManager.hpp"

#include "economy/GameManager.hpp"
#include "engine/Animator.hpp"
#include "engine/Button.hpp"
#include "engine/Camera.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Image.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/RawImage.hpp"
#include "engine/Text.hpp"
#include "state/GameData.hpp"
#include "support/SceneHarness.hpp"
#include "ui/ImageHandler.hpp"
#include "ui/TextManager.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tessivane {
namespace {

using test::SceneHarness;

// A scheme whose twelve fields are all different, so that a wrong field is seen.
ColorManager DistinctScheme(float shade) {
    // Within a scheme the fields differ in green, and the schemes differ in red through the shade.
    // Field 3 of scheme 6, for instance, is (0.5, 0.25, 0.5, 1), so a wrong field and a wrong
    // scheme both show up.
    ColorManager s;
    Color* fields[] = {&s.background,         &s.barBackground,        &s.barFill,
                       &s.barStripe,          &s.buttonBackground,     &s.arrowColor,
                       &s.productNameColor,   &s.priceMenuButtonColor, &s.cloudColor,
                       &s.buttonFloorUpgrade, &s.arrowFloorUpgrade,    &s.productionText};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        *fields[i] = Color(shade, static_cast<float>(i) / 12.0f, 0.5f, 1.0f);
    }
    return s;
}

// Builds the customisation menu by hand around one FloorManager. No frame runs in the constructor,
// so a test can call a method before the manager's start has touched the marks or colours, or run
// a frame to see what the start does with the record it has prepared.
class FloorManagerTest : public ::testing::Test {
protected:
    FloorManagerTest() {
        // The game data is one instance shared by the whole process. It is reset here and again in
        // the destructor, so that unlocks and choices do not leak from one test into the next.
        GameData::ResetDataInstance();
        manager = harness.Create("FloorManager")->AddComponent<FloorManager>();
        FloorManager& m = *manager;
        for (std::size_t i = 0; i < FloorManager::kColorCount; ++i) {
            m.colors[i] = DistinctScheme(static_cast<float>(i) / 12.0f);
            // An entry is a pair of objects: the question mark shows while it is locked, the other
            // once it is open. They are set up as locked, so a mark seen open later was opened by
            // the manager.
            m._colorOptions[i].questionMark = harness.Create("ColorLocked" + std::to_string(i));
            m._colorOptions[i].colorUnlocked = harness.Create("Color" + std::to_string(i));
            // 0.4 is the opacity of an entry that is not chosen. A colour's CanvasGroup sits on
            // the unlocked object itself, while a floor has a separate object for it.
            m._colorOptions[i].colorUnlocked->AddComponent<CanvasGroup>()->alpha = 0.4f;
            m._colorOptions[i].colorUnlocked->SetActive(false);
        }
        for (std::size_t i = 0; i < FloorManager::kFloorCount; ++i) {
            m._floorOptions[i].questionMark = harness.Create("FloorLocked" + std::to_string(i));
            m._floorOptions[i].floorUnlocked = harness.Create("Floor" + std::to_string(i));
            m._floorOptions[i].floorUnlocked->SetActive(false);
            m._floorOptions[i].alphaChanger = harness.Create("FloorAlpha" + std::to_string(i));
            m._floorOptions[i].alphaChanger->AddComponent<CanvasGroup>();
        }
        pictures = harness.Create("Pictures")->AddComponent<ImageHandler>();
        for (std::size_t i = 0; i < FloorManager::kFloorCount; ++i) {
            // Each floor gets a sprite with its own name, so comparing sprites tells which floor
            // is on show.
            floorPictures.push_back(Sprite{"floor" + std::to_string(i), "F"});
        }
        pictures->floorOne = floorPictures[0];
        pictures->floorTwo = floorPictures[1];
        pictures->floorThree = floorPictures[2];
        pictures->floorFour = floorPictures[3];
        pictures->floorFive = floorPictures[4];
        pictures->floorSix = floorPictures[5];
        pictures->activeFloor = MakeImage();
        m._imgHandler = pictures;

        texts = harness.Create("Texts")->AddComponent<TextManager>();
        texts->productName = harness.Create("ProductName")->AddComponent<Text>();
        texts->productionText = harness.Create("ProductionText")->AddComponent<Text>();
        controller._textManager = texts; // only its text display is reached
        m._gManager = &controller;

        m.floorFade = harness.Create("FloorFade")->AddComponent<Animator>();
        m._particles = harness.Create("Particles")->AddComponent<ParticleSystem>();
        // The hooks only count, so a test can tell one badge from two or from none.
        m._notHandler.colorNotification = [this] { ++colorBadges; };
        m._notHandler.floorNotification = [this] { ++floorBadges; };

        m.background = harness.Create("Camera")->AddComponent<Camera>();
        m.mask1 = MakeImage();
        m.mask2 = MakeImage();
        m.maskMenu = {MakeImage(), MakeImage()};
        m.menuButtonBackground = {MakeImage(), MakeImage(), MakeImage()};
        m.barBackground = MakeImage();
        m.countBarBackground = {MakeImage(), MakeImage()};
        m.barFill = MakeImage();
        m.countBarFill = {MakeImage(), MakeImage()};
        m.barStripe = harness.Create("Stripe")->AddComponent<RawImage>();
        m.arrowButtonBackground = {MakeImage(), MakeImage()};
        m.arrowColor = {MakeImage(), MakeImage()};
        m.priceMenuButton = {MakeImage(), MakeImage()};
        m.buttonColor = MakeImage();
        m.cloudColor = MakeImage();
        m._musicHandler = MakeImage();
        m._musicBg = MakeImage();
        m._soundHandler = MakeImage();
        m._soundBg = MakeImage();
        m.disabledColor = kOffHandle;
        m.disabledColorBg = kOffBackground;
    }
    ~FloorManagerTest() override { GameData::ResetDataInstance(); }

    // Images start in a colour of no scheme, so an element the manager leaves alone can be told
    // from one it has painted.
    Image* MakeImage() {
        auto* image = harness.Create("Image")->AddComponent<Image>();
        image->color = kUnpainted;
        return image;
    }
    // Looks the record up at each call instead of keeping a reference, so a reset of the data
    // instance cannot leave a stale one behind.
    static GameInformation& Game() { return GameData::dataInstance().gameInfo; }
    static bool FloorOpen(std::size_t i) { return (*Game().isFloorOpen)[i]; }
    // Both halves of the pair have to be right: the open object shown and the question mark
    // hidden. One of them alone would leave the menu with both marks or with neither.
    bool ShowsOpenFloor(std::size_t i) const {
        return manager->_floorOptions[i].floorUnlocked->activeSelf() &&
               !manager->_floorOptions[i].questionMark->activeSelf();
    }
    bool ShowsOpenColor(std::size_t i) const {
        return manager->_colorOptions[i].colorUnlocked->activeSelf() &&
               !manager->_colorOptions[i].questionMark->activeSelf();
    }
    const Sprite& ShownFloor() const { return pictures->activeFloor->sprite; }

    // These three colours have blue values of 0.03, 0.9 and 0.3, while each field of a
    // DistinctScheme has 0.5, so none of them can be mistaken for a scheme colour. Keep that true
    // when changing either side.
    static constexpr Color kUnpainted{0.01f, 0.02f, 0.03f, 1.0f};
    static constexpr Color kOffHandle{0.9f, 0.9f, 0.9f, 1.0f};
    static constexpr Color kOffBackground{0.3f, 0.3f, 0.3f, 1.0f};

    SceneHarness harness;
    FloorManager* manager = nullptr;
    ImageHandler* pictures = nullptr;
    // Declared after the harness, and handed to the manager only as a pointer, so that it can
    // reach the text display without a scene object.
    GameManager controller; // outside the scene: never woken
    TextManager* texts = nullptr;
    std::vector<Sprite> floorPictures;
    int colorBadges = 0;
    int floorBadges = 0;
};

TEST_F(FloorManagerTest, SchemeRecoloursEveryElementItNames) {
    // The expected colours are read from the same table the manager paints from. Scheme 7 has a
    // red of 7/12, so painting from another scheme would fail too.
    const ColorManager& s = manager->colors[7];
    manager->SetPlayerColor(7);
    const FloorManager& m = *manager;

    struct Painted {
        const char* what;
        std::vector<const Image*> images;
        Color expected;
    };
    // Elements that share a scheme field are grouped in one row. The camera, the stripe and the
    // texts are not Images and are compared one by one after the loop.
    const std::vector<Painted> cases = {
        {"masks and menu backgrounds",
         {m.mask1, m.mask2, m.maskMenu[0], m.maskMenu[1], m.menuButtonBackground[0],
          m.menuButtonBackground[1], m.menuButtonBackground[2]},
         s.background},
        {"bar backgrounds",
         {m.barBackground, m.countBarBackground[0], m.countBarBackground[1]},
         s.barBackground},
        {"bar fills", {m.barFill, m.countBarFill[0], m.countBarFill[1]}, s.barFill},
        {"arrow buttons",
         {m.arrowButtonBackground[0], m.arrowButtonBackground[1]},
         s.buttonBackground},
        {"arrows", {m.arrowColor[0], m.arrowColor[1]}, s.arrowColor},
        {"price buttons and the colour button",
         {m.priceMenuButton[0], m.priceMenuButton[1], m.buttonColor},
         s.priceMenuButtonColor},
        {"cloud", {m.cloudColor}, s.cloudColor},
    };
    for (const Painted& c : cases) {
        for (const Image* image : c.images) {
            EXPECT_EQ(image->color, c.expected) << c.what;
        }
    }
    EXPECT_EQ(m.background->backgroundColor, s.background);
    EXPECT_EQ(m.barStripe->color, s.barStripe);
    EXPECT_EQ(texts->productName->color, s.productNameColor);
    EXPECT_EQ(texts->productionText->color, s.productionText);
    EXPECT_EQ(Game().playerColorChoice, 7);
}

TEST_F(FloorManagerTest, SwitchesFollowTheSchemeOnlyWhileOn) {
    // The two flags differ so that one call shows both outcomes. They must be set before
    // SetPlayerColor, which reads them while it paints the switches.
    Game().playerMusic = 1;
    Game().playerSound = 0;
    manager->SetPlayerColor(4);
    const ColorManager& s = manager->colors[4];
    EXPECT_EQ(manager->_musicHandler->color, s.buttonBackground);
    EXPECT_EQ(manager->_musicBg->color, s.background);
    EXPECT_EQ(manager->_soundHandler->color, kOffHandle);
    EXPECT_EQ(manager->_soundBg->color, kOffBackground);

    // The switches' own recolouring: 0 music, 1 sound, anything else nothing.
    manager->ColorSwap(true, 1);
    // The sound flag in the record is still 0 here: ColorSwap goes by its own argument, and takes
    // the colour from the scheme chosen above.
    EXPECT_EQ(manager->_soundHandler->color, s.buttonBackground);
    manager->ColorSwap(false, 0);
    EXPECT_EQ(manager->_musicHandler->color, kOffHandle);
    // The music handle is in its off colour at this point, so a call that wrongly treated 2 as
    // music would turn it to the scheme's colour and be noticed.
    manager->ColorSwap(true, 2);
    EXPECT_EQ(manager->_musicHandler->color, kOffHandle);

    manager->MusicColor(2); // neither on nor off
    EXPECT_EQ(manager->_musicBg->color, kOffBackground);
}

TEST_F(FloorManagerTest, UnlockingAFloorOpensTheFloorsBelowAndRevealsIt) {
    manager->UnlockFloor(3);
    for (std::size_t i = 0; i < FloorManager::kFloorCount; ++i) {
        // Unlocking floor 3 sets the flags of floors 0 to 3, not just its own.
        EXPECT_EQ(FloorOpen(i), i <= 3) << "floor " << i;
        // Floor 0 is open in the record yet its mark still looks locked. No frame has run, so the
        // start has not set the marks, and UnlockFloor touches only those of floors 1 to 3.
        EXPECT_EQ(ShowsOpenFloor(i), i >= 1 && i <= 3) << "floor " << i;
    }
    EXPECT_EQ(floorBadges, 1);
    // Unlocking does not choose the floor at once. The choice waits for the reveal, which needs
    // frames to run.
    EXPECT_EQ(Game().playerFloorChoice, 0);

    // The reveal has two stages. After 0.4 seconds the fade has been triggered but the old floor
    // is still chosen; by 1.0 second in total the choice, the picture and the particles have all
    // changed. The swap has to fall between these two moments.
    harness.RunFor(0.4);
    EXPECT_TRUE(manager->floorFade->IsTriggerSet("ShouldFade"));
    EXPECT_EQ(Game().playerFloorChoice, 0) << "the new floor shows only after the fade";
    EXPECT_FALSE(manager->_particles->isPlaying());

    harness.RunFor(0.6);
    EXPECT_EQ(Game().playerFloorChoice, 3);
    EXPECT_EQ(ShownFloor(), floorPictures[3]);
    EXPECT_TRUE(manager->_particles->isPlaying());
}

TEST_F(FloorManagerTest, UnlockingAColourTwiceShowsTheBadgeTwice) {
    manager->UnlockColor(4);
    // The second call finds the colour open already. The flag and the mark stay as they are, but
    // the notification is raised again, so the badge count is 2.
    manager->UnlockColor(4);
    EXPECT_TRUE((*Game().isColorOpen)[4]);
    EXPECT_TRUE(ShowsOpenColor(4));
    EXPECT_FALSE(ShowsOpenColor(5));
    EXPECT_EQ(colorBadges, 2);
}

TEST_F(FloorManagerTest, ALockedEntryCannotBeChosen) {
    // The menu binds each colour's choice control; a locked colour hides it.
    for (std::size_t i = 0; i < FloorManager::kColorCount; ++i) {
        // The listener captures this copy by value, so each button keeps its own number after the
        // loop has ended.
        auto index = static_cast<std::int32_t>(i);
        auto* control = manager->_colorOptions[i].colorUnlocked->AddComponent<Button>();
        control->onClick.AddListener([this, index] { manager->SetPlayerColor(index); });
    }
    harness.RunFrame(); // start: the marks follow the unlock flags
    EXPECT_TRUE(ShowsOpenColor(0));
    EXPECT_FALSE(ShowsOpenColor(9));
    // The locked entry's object is inactive, so Click returns false and the listener does not run.
    // The lock therefore rests on hiding the control; SetPlayerColor is not what refuses here.
    EXPECT_FALSE(manager->_colorOptions[9].colorUnlocked->GetComponent<Button>()->Click());
    EXPECT_EQ(Game().playerColorChoice, 0);

    // Unlocking activates the object that carries the button, and the same click now goes through.
    manager->UnlockColor(9);
    EXPECT_TRUE(manager->_colorOptions[9].colorUnlocked->GetComponent<Button>()->Click());
    EXPECT_EQ(Game().playerColorChoice, 9);
}

TEST_F(FloorManagerTest, StartRebuildsMarksAndAppliesTheStoredChoices) {
    (*Game().isFloorOpen)[2] = true;
    (*Game().isColorOpen)[6] = true;
    // Floor 2 is open while floor 1 stays locked. The start follows each flag by itself and does
    // not fill in the floors below, as UnlockFloor does.
    Game().playerFloorChoice = 2;
    Game().playerColorChoice = 6;
    harness.RunFrame();
    EXPECT_TRUE(ShowsOpenFloor(0));
    EXPECT_TRUE(ShowsOpenFloor(2));
    EXPECT_FALSE(ShowsOpenFloor(1));
    EXPECT_TRUE(ShowsOpenColor(6));
    EXPECT_EQ(ShownFloor(), floorPictures[2]);
    EXPECT_EQ(manager->mask1->color, manager->colors[6].background);
}

TEST_F(FloorManagerTest, SelectionMarksTheChosenEntry) {
    // SetSelectedFloor takes no argument and reads the choice from the record, so the record is
    // set first.
    Game().playerFloorChoice = 2;
    manager->SetSelectedFloor();
    for (std::size_t i = 0; i < FloorManager::kFloorCount; ++i) {
        // All floors are checked, because the entries that are not chosen must be dimmed to 0.4 as
        // well as the chosen one raised to 1.
        EXPECT_FLOAT_EQ(manager->_floorOptions[i].alphaChanger->GetComponent<CanvasGroup>()->alpha,
                        i == 2 ? 1.0f : 0.4f);
    }
    Game().playerColorChoice = 3;
    manager->SetSelectedColor();
    EXPECT_FLOAT_EQ(manager->_colorOptions[3].colorUnlocked->GetComponent<CanvasGroup>()->alpha,
                    1.0f);
    EXPECT_FLOAT_EQ(manager->_colorOptions[2].colorUnlocked->GetComponent<CanvasGroup>()->alpha,
                    0.4f);
}

TEST_F(FloorManagerTest, ShowingAFloorDoesNotChooseIt) {
    // SetFloor changes only the picture. The reveal depends on the stored choice, so a preview
    // must not write it.
    manager->SetFloor(4);
    EXPECT_EQ(ShownFloor(), floorPictures[4]);
    EXPECT_EQ(Game().playerFloorChoice, 0);
}

TEST_F(FloorManagerTest, IndicesOutsideTheTablesAreRefused) {
    // 12 and 6 are the first indices past the twelve schemes and six floors, -1 lies just below
    // the tables, and 40 is far outside. A refused call changes no choice, raises no badge and
    // logs a warning.
    manager->SetPlayerColor(12);
    manager->SetPlayerFloor(-1);
    manager->UnlockColor(40);
    manager->UnlockFloor(6);
    EXPECT_EQ(Game().playerColorChoice, 0);
    EXPECT_EQ(Game().playerFloorChoice, 0);
    // Unlocking colour 40 must not make the table of flags grow to fit it.
    EXPECT_EQ(Game().isColorOpen->size(), FloorManager::kColorCount);
    EXPECT_EQ(colorBadges + floorBadges, 0);
    EXPECT_TRUE(harness.Logged(LogLevel::Warning, "no colour scheme 12"));
    EXPECT_TRUE(harness.Logged(LogLevel::Warning, "no floor 6"));
}

TEST_F(FloorManagerTest, StartReadsNoSchemeOutsideTheTable) {
    // The record intake holds stored choices to the tables; one that slips
    // through is refused here instead of read past the table.
    Game().playerColorChoice = -3;
    harness.RunFrame();
    // The mask keeps its initial colour, so a refused choice paints nothing at all; the manager
    // does not fall back to scheme 0.
    EXPECT_EQ(manager->mask1->color, kUnpainted);
    EXPECT_TRUE(harness.Logged(LogLevel::Warning, "no colour scheme -3"));
}

} // namespace
} // namespace tessivane
