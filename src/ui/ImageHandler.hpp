#pragma once

// ImageHandler: puts the pictures that stand for the player's choices and
// progress on screen (avatar, product, office floor, the reset panel, the
// statistics panel and the floor-building pop-up) from its picture tables.
//
// Picture indices come from the game state, which may come from a stored
// record: an index outside its table leaves the picture as it was and
// writes a warning, instead of reading past the table.

#include "engine/Component.hpp"
#include "engine/Sprite.hpp"

#include <cstdint>
#include <vector>

namespace tessivane {

class Button;
class GameObject;
class Image;

class ImageHandler : public Component {
public:
    // --- picture tables (scene data) ---
    std::vector<Sprite> avatars;  // by PlayerAvatar
    std::vector<Sprite> products; // by PlayerProduct; entry 6: a run not made yet
    Sprite floorOne, floorTwo, floorThree, floorFour, floorFive, floorSix;

    // --- where the pictures are shown (set by the scene builder) ---
    Image* playerProductImage = nullptr;
    std::vector<Image*> playerProductImageUI;
    Image* playerAvatarImage = nullptr;
    Image* playerAvatarMainMenu = nullptr;
    Image* activeFloor = nullptr;
    Image* resetProductImage = nullptr;
    Image* resetProductImageTwo = nullptr;
    Image* resetNewFloorImage = nullptr;
    Image* statisticsThisProductImage = nullptr;
    Image* statisticsBestProductImage = nullptr;
    Image* statisticsLastProductImage = nullptr;
    Button* unlockButton = nullptr;
    GameObject* buildingButton = nullptr;
    Image* lockedFloorBuilding = nullptr;
    Image* unlockedFloorBuilding = nullptr;

    // Shows the building look of the pop-up when a floor is under construction.
    void Start() override;

    // --- profile ---
    void ChangeAvatar(std::int32_t avatarIndexNumber);
    void ChangeProduct(std::int32_t productIndexNumber);
    void CheckSprites();

    // --- company reset ---
    void CheckResetSprites();
    void SetPlayerResetProductIndex(std::int32_t number);
    void CheckResetNewFloor(std::int32_t index); // floors 1-5

    // --- statistics ---
    void CheckStatistics();
    void CheckProducts();

    // --- office floors ---
    void SetPlayerFloor(std::int32_t floorNumber); // floors 0-5
    void UnlockFloorPopUpSetUp(std::int32_t index);
    void UnlockFloorVisual();

    // The floor picture of floor 0-5, or nullptr.
    const Sprite* FloorPicture(std::int32_t floorNumber) const;

private:
    static const Sprite* Pick(const std::vector<Sprite>& table, std::int32_t index,
                              const char* tableName);
    void ShowProduct(const Sprite& picture);
    void ShowAvatar(const Sprite& picture);
};

} // namespace tessivane
