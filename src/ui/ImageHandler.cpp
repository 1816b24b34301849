/*
 * Puts sprites from the picture tables and floor members into scene images, mostly by indices read
 * from the shared game state. Lookups return null when an index has no picture, and Show ignores a
 * null on either side, so such an index or an unwired image changes nothing on screen. The floor
 * pop-up has two looks, under construction and unlocked, each set by its own method.
 */
#include "ui/ImageHandler.hpp"

#include "engine/Button.hpp"
#include "engine/Debug.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "state/GameData.hpp"

#include <array>
#include <string>

namespace tessivane {

namespace {

void Show(Image* target, const Sprite* picture) {
    if (target != nullptr && picture != nullptr) {
        target->sprite = *picture;
    }
}

void SetShown(Image* target, bool shown) {
    if (target != nullptr) {
        target->gameObject()->SetActive(shown);
    }
}

} // namespace

const Sprite* ImageHandler::Pick(const std::vector<Sprite>& table, std::int32_t index,
                                 const char* tableName) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) {
        Debug::LogWarning(std::string("ImageHandler: no picture ") + std::to_string(index) +
                          " in " + tableName);
        return nullptr;
    }
    // The pointer leads into the table itself, so it is valid only until the table is changed.
    return &table[static_cast<std::size_t>(index)];
}

const Sprite* ImageHandler::FloorPicture(std::int32_t floorNumber) const {
    // Floor numbers start at 0 while the members count from one: floor 3 is floorFour. Unlike
    // Pick, a number out of range gives null without a warning.
    const std::array<const Sprite*, 6> floors = {&floorOne,  &floorTwo,  &floorThree,
                                                 &floorFour, &floorFive, &floorSix};
    if (floorNumber < 0 || floorNumber >= static_cast<std::int32_t>(floors.size())) {
        return nullptr;
    }
    return floors[static_cast<std::size_t>(floorNumber)];
}

void ImageHandler::Start() {
    const std::int32_t building = GameData::dataInstance().gameInfo.whichFloorBuilding;
    // Zero or less means that no floor is under construction, and the pop-up keeps its scene look.
    if (building > 0) {
        UnlockFloorPopUpSetUp(building);
    }
}

// --- profile ----------------------------------------------------------------

void ImageHandler::ShowAvatar(const Sprite& picture) {
    Show(playerAvatarImage, &picture);
    Show(playerAvatarMainMenu, &picture);
}

void ImageHandler::ShowProduct(const Sprite& picture) {
    Show(playerProductImage, &picture);
    for (Image* image : playerProductImageUI) {
        Show(image, &picture);
    }
}

void ImageHandler::ChangeAvatar(std::int32_t avatarIndexNumber) {
    if (const Sprite* picture = Pick(avatars, avatarIndexNumber, "avatars")) {
        ShowAvatar(*picture);
    }
}

// Changes the pictures only; the index is not written to the game state.
void ImageHandler::ChangeProduct(std::int32_t productIndexNumber) {
    if (const Sprite* picture = Pick(products, productIndexNumber, "products")) {
        ShowProduct(*picture);
    }
}

void ImageHandler::CheckSprites() {
    const GameInformation& info = GameData::dataInstance().gameInfo;
    Show(playerProductImage, Pick(products, info.PlayerProduct, "products"));
    ChangeAvatar(info.PlayerAvatar);
}

// --- company reset ----------------------------------------------------------

void ImageHandler::CheckResetSprites() {
    const Sprite* picture =
        Pick(products, GameData::dataInstance().gameInfo.PlayerProduct, "products");
    Show(resetProductImage, picture);
    Show(resetProductImageTwo, picture);
}

// Unlike ChangeProduct, this also stores the choice as the player's product, then shows it in both
// reset images.
void ImageHandler::SetPlayerResetProductIndex(std::int32_t number) {
    GameData::dataInstance().gameInfo.PlayerProduct = number;
    const Sprite* picture = Pick(products, number, "products");
    Show(resetProductImage, picture);
    Show(resetProductImageTwo, picture);
}

void ImageHandler::CheckResetNewFloor(std::int32_t index) {
    // Floor 0 has a picture too but is excluded here, so index 0 leaves the image as it was.
    if (index >= 1 && index <= 5) {
        Show(resetNewFloorImage, FloorPicture(index));
    }
}

// --- statistics -------------------------------------------------------------

void ImageHandler::CheckStatistics() {
    CheckProducts();
}

void ImageHandler::CheckProducts() {
    const GameInformation& info = GameData::dataInstance().gameInfo;
    // The best and last runs each hold a product index in Image, looked up in the same table as
    // the current product.
    Show(statisticsBestProductImage, Pick(products, info.bestReset.Image, "products"));
    Show(statisticsLastProductImage, Pick(products, info.lastReset.Image, "products"));
    Show(statisticsThisProductImage, Pick(products, info.PlayerProduct, "products"));
}

// --- office floors ----------------------------------------------------------

void ImageHandler::SetPlayerFloor(std::int32_t floorNumber) {
    Show(activeFloor, FloorPicture(floorNumber));
}

// Sets the construction look: unlock button disabled, building button visible, locked picture in
// front. An index outside 1 to 5 still sets this look but keeps the earlier floor pictures.
void ImageHandler::UnlockFloorPopUpSetUp(std::int32_t index) {
    if (unlockButton != nullptr) {
        unlockButton->interactable = false;
    }
    if (buildingButton != nullptr) {
        buildingButton->SetActive(true);
    }
    SetShown(lockedFloorBuilding, true);
    SetShown(unlockedFloorBuilding, false);
    if (index >= 1 && index <= 5) {
        Show(lockedFloorBuilding, FloorPicture(index));
        // The hidden unlocked image gets its picture now as well, so UnlockFloorVisual only has to
        // swap which of the two is shown.
        Show(unlockedFloorBuilding, FloorPicture(index));
    }
}

// Swaps to the finished look and enables the unlock button. It takes no floor number and relies on
// UnlockFloorPopUpSetUp having set the picture.
void ImageHandler::UnlockFloorVisual() {
    if (unlockButton != nullptr) {
        unlockButton->interactable = true;
    }
    SetShown(lockedFloorBuilding, false);
    SetShown(unlockedFloorBuilding, true);
}

} // namespace tessivane
