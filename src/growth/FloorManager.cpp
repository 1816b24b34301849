/*
 * Turns the stored floor and colour choices and the unlock flags into what the player sees, and
 * writes new choices and unlocks back to the game state. Start replays the state onto the menu and
 * the scene; calls that choose or unlock change the state first and then redraw the part
 * concerned. Floor and colour numbers pass IsFloor or IsColor before they index a table, because
 * the private Show helpers do not check again. A floor unlock also ends in a choice: after two
 * waits FadeFloor makes the new floor the player's.
 */
#include "growth/FloorManager.hpp"

#include "economy/GameManager.hpp"
#include "engine/Animator.hpp"
#include "engine/Camera.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Debug.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/RawImage.hpp"
#include "engine/WaitForSeconds.hpp"
#include "engine/Wired.hpp"
#include "growth/UnlockFlags.hpp"
#include "state/GameData.hpp"
#include "ui/ImageHandler.hpp"
#include "ui/TextManager.hpp"

#include <string>

namespace tessivane {

using wired::Show;

namespace {

constexpr float kUnselectedOpacity = 0.4f;
constexpr std::int32_t kMusicSwitch = 0;
constexpr std::int32_t kSoundSwitch = 1;

// Hands out a reference into the shared game state, not a copy, so an assignment through it is the
// stored change.
GameInformation& Game() {
    return GameData::dataInstance().gameInfo;
}

// A null element is skipped, so a scheme can be applied when some elements are not wired.
void Paint(Image* image, Color colour) {
    if (image != nullptr) {
        image->color = colour;
    }
}

void PaintAll(const std::vector<Image*>& images, Color colour) {
    for (Image* image : images) {
        Paint(image, colour);
    }
}

// Does nothing for a null object or for one without a CanvasGroup.
void SetOpacity(GameObject* object, float alpha) {
    if (object == nullptr) {
        return;
    }
    if (auto* group = object->GetComponent<CanvasGroup>()) {
        group->alpha = alpha;
    }
}

// Calling an empty std::function throws, hence the test.
void Raise(const std::function<void()>& badge) {
    if (badge) {
        badge();
    }
}

} // namespace

// Accepts 0 to 5; -1 or 6 logs a warning and gives false. Callers index _floorOptions on the
// strength of a true result, with no further check.
bool FloorManager::IsFloor(std::int32_t floorNumber) {
    if (floorNumber >= 0 && static_cast<std::size_t>(floorNumber) < kFloorCount) {
        return true;
    }
    Debug::LogWarning("FloorManager: there is no floor " + std::to_string(floorNumber));
    return false;
}

// The same gate for colour schemes, 0 to 11, ahead of indexing colors and _colorOptions.
bool FloorManager::IsColor(std::int32_t index) {
    if (index >= 0 && static_cast<std::size_t>(index) < kColorCount) {
        return true;
    }
    Debug::LogWarning("FloorManager: there is no colour scheme " + std::to_string(index));
    return false;
}

// --- start ---------------------------------------------------------------------

void FloorManager::Start() {
    const GameInformation& game = Game();
    CheckUnlockedColors();
    if (_imgHandler != nullptr) {
        _imgHandler->SetPlayerFloor(game.playerFloorChoice);
    }
    CheckUnlockedFloors();
    // These two calls paint with whatever enabled colours the component already holds. When the
    // stored scheme is valid, SetColor below paints the switches again through CheckColorSettings;
    // when it is not, this painting stands.
    MusicColor(game.playerMusic);
    SoundColor(game.playerSound);
    if (IsColor(game.playerColorChoice)) {
        SetColor(colors[static_cast<std::size_t>(game.playerColorChoice)]);
    }
    // The menu's first look marks the stored choices.
    SetSelectedFloor();
    SetSelectedColor();
}

// --- choices -------------------------------------------------------------------

void FloorManager::SetPlayerColor(std::int32_t index) {
    if (!IsColor(index)) {
        return;
    }
    Game().playerColorChoice = index;
    SetColor(colors[static_cast<std::size_t>(index)]);
}

// Also the last step of FadeFloor, so a newly built floor becomes the stored choice without a
// click. The choice is stored even when no image handler is set.
void FloorManager::SetPlayerFloor(std::int32_t floorNumber) {
    if (!IsFloor(floorNumber)) {
        return;
    }
    Game().playerFloorChoice = floorNumber;
    if (_imgHandler != nullptr) {
        _imgHandler->SetPlayerFloor(floorNumber);
    }
}

// Leaves playerFloorChoice alone, so the next Start shows the stored floor again.
void FloorManager::SetFloor(std::int32_t floorNumber) const {
    if (IsFloor(floorNumber) && _imgHandler != nullptr) {
        _imgHandler->SetPlayerFloor(floorNumber);
    }
}

void FloorManager::SetSelectedColor() const {
    const std::int32_t chosen = Game().playerColorChoice;
    if (IsColor(chosen)) {
        // Only the chosen entry is raised; what dims the others is the scene's.
        SetOpacity(_colorOptions[static_cast<std::size_t>(chosen)].colorUnlocked, 1.0f);
    }
}

void FloorManager::SetSelectedFloor() const {
    // Dimming the whole table first clears the previous selection without having to remember it.
    // With floor 2 stored, entry 2 ends at 1.0 and the other five at 0.4.
    for (const FloorOptions& option : _floorOptions) {
        SetOpacity(option.alphaChanger, kUnselectedOpacity);
    }
    const std::int32_t chosen = Game().playerFloorChoice;
    if (IsFloor(chosen)) {
        SetOpacity(_floorOptions[static_cast<std::size_t>(chosen)].alphaChanger, 1.0f);
    }
}

// --- unlocks -------------------------------------------------------------------

void FloorManager::UnlockColor(std::int32_t whichColor) {
    if (!IsColor(whichColor)) {
        return;
    }
    // Unlocking an open colour again repeats every step, badge included.
    UnlockFlags::Open(Game().isColorOpen, whichColor, kColorCount);
    ShowColorOpen(whichColor);
    Raise(_notHandler.colorNotification);
}

void FloorManager::UnlockFloor(std::int32_t whichFloor) {
    if (!IsFloor(whichFloor)) {
        return;
    }
    // Every floor below the new one opens too, even one that was skipped.
    for (std::int32_t i = whichFloor; i >= 1; --i) {
        UnlockFlags::Open(Game().isFloorOpen, i, kFloorCount);
        ShowFloorOpen(i);
    }
    // For floor 0 the loop above runs zero times, so these two lines are what opens it; for floors
    // 1 to 5 they repeat the loop's first pass.
    UnlockFlags::Open(Game().isFloorOpen, whichFloor, kFloorCount);
    ShowFloorOpen(whichFloor);
    Raise(_notHandler.floorNotification);
    // The flags are set by now, so the unlock does not depend on the reveal; only the switch to
    // the new floor waits for the coroutine.
    StartCoroutine(FadeFloor(whichFloor));
}

// Shows the new floor about 0.9 seconds after the unlock: 0.3 before the trigger and 0.6 for the
// fade. The number is taken by value because the caller has returned by the time the later steps
// run.
Routine FloorManager::FadeFloor(std::int32_t whichFloor) {
    co_await WaitForSeconds{kRevealDelaySeconds};
    if (floorFade != nullptr) {
        floorFade->SetTrigger("ShouldFade");
    }
    co_await WaitForSeconds{kRevealFadeSeconds};
    if (_particles != nullptr) {
        _particles->Play();
    }
    SetPlayerFloor(whichFloor);
}

// --- menu marks ----------------------------------------------------------------

void FloorManager::ShowColorOpen(std::int32_t index) const {
    // Unchecked index: callers pass a number IsColor accepted or a loop counter below kColorCount.
    const ColorOptions& option = _colorOptions[static_cast<std::size_t>(index)];
    Show(option.questionMark, false);
    Show(option.colorUnlocked, true);
}

void FloorManager::ShowFloorOpen(std::int32_t floorNumber) const {
    const FloorOptions& option = _floorOptions[static_cast<std::size_t>(floorNumber)];
    Show(option.questionMark, false);
    Show(option.floorUnlocked, true);
}

void FloorManager::CheckUnlockedColors() const {
    // Entries with a closed flag are left untouched, so this pass can reveal a choice control but
    // does not bring a question mark back.
    for (std::size_t i = 0; i < kColorCount; ++i) {
        if (UnlockFlags::IsOpen(Game().isColorOpen, static_cast<std::int32_t>(i))) {
            ShowColorOpen(static_cast<std::int32_t>(i));
        }
    }
}

void FloorManager::CheckUnlockedFloors() const {
    for (std::size_t i = 0; i < kFloorCount; ++i) {
        if (UnlockFlags::IsOpen(Game().isFloorOpen, static_cast<std::int32_t>(i))) {
            ShowFloorOpen(static_cast<std::int32_t>(i));
        }
    }
}

// --- colours -------------------------------------------------------------------

void FloorManager::SetColor(const ColorManager& colorToSet) {
    if (background != nullptr) {
        background->backgroundColor = colorToSet.background;
    }
    Paint(mask1, colorToSet.background);
    Paint(mask2, colorToSet.background);
    PaintAll(maskMenu, colorToSet.background);
    PaintAll(menuButtonBackground, colorToSet.background);

    Paint(barBackground, colorToSet.barBackground);
    PaintAll(countBarBackground, colorToSet.barBackground);
    Paint(barFill, colorToSet.barFill);
    PaintAll(countBarFill, colorToSet.barFill);
    if (barStripe != nullptr) {
        barStripe->color = colorToSet.barStripe;
    }

    PaintAll(arrowButtonBackground, colorToSet.buttonBackground);
    PaintAll(arrowColor, colorToSet.arrowColor);
    PaintAll(priceMenuButton, colorToSet.priceMenuButtonColor);
    Paint(buttonColor, colorToSet.priceMenuButtonColor);
    Paint(cloudColor, colorToSet.cloudColor);

    // Both must be set before CheckColorSettings below, which paints the switches from them. They
    // also outlast this call: MusicColor, SoundColor and ColorSwap use them until the next scheme.
    enabledColor = colorToSet.buttonBackground;
    enabledColorBg = colorToSet.background;
    if (_gManager != nullptr && _gManager->_textManager != nullptr) {
        _gManager->_textManager->ChangeTextColor(colorToSet.productNameColor);
        _gManager->_textManager->ChangeProductionTextColor(colorToSet.productionText);
    }
    // A switch that is on takes the new scheme's colours.
    CheckColorSettings();
}

// Handle and background change together. The disabled pair is not part of a scheme, so a switch
// that is off looks the same after SetColor.
void FloorManager::PaintSwitch(Image* handle, Image* backgroundImage, bool on) const {
    Paint(backgroundImage, on ? enabledColorBg : disabledColorBg);
    Paint(handle, on ? enabledColor : disabledColor);
}

// The index is the setting itself, 0 for off and 1 for on; another value leaves the switch as it
// was painted.
void FloorManager::MusicColor(std::int32_t index) const {
    if (index == 0 || index == 1) {
        PaintSwitch(_musicHandler, _musicBg, index == 1);
    }
}

void FloorManager::SoundColor(std::int32_t index) const {
    if (index == 0 || index == 1) {
        PaintSwitch(_soundHandler, _soundBg, index == 1);
    }
}

// Here the index picks the switch and On is its state. Nothing is written to playerMusic or
// playerSound, so the next CheckColorSettings paints the stored settings over this.
void FloorManager::ColorSwap(bool On, std::int32_t index) const {
    if (index == kMusicSwitch) {
        PaintSwitch(_musicHandler, _musicBg, On);
    } else if (index == kSoundSwitch) {
        PaintSwitch(_soundHandler, _soundBg, On);
    }
}

void FloorManager::CheckColorSettings() const {
    MusicColor(Game().playerMusic);
    SoundColor(Game().playerSound);
}

} // namespace tessivane
