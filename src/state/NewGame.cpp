/*
 * Carries the founding panel's inputs into the shared GameData. Picture choices go there at once,
 * while typed texts wait in _name, _company and _product until CreateCharacter hands them over.
 * SecondCreationScreen copies just the product text before founding, so FirstCreationScreen or
 * NameToString has to run first to supply the name and company.
 */
#include "state/NewGame.hpp"

#include "engine/Button.hpp"
#include "engine/InputField.hpp"
#include "engine/Text.hpp"
#include "state/GameData.hpp"

namespace tessivane {

namespace {

// An unconnected field reads as empty text, which keeps Update from enabling the button that
// depends on it.
std::string TextOf(const InputField* field) {
    return field != nullptr ? field->text() : std::string{};
}

} // namespace

void NewGame::Awake() {
    playerAvatar = kNoChoice;
    playerProductIndex = kNoChoice;
    if (readyButton != nullptr) {
        readyButton->interactable = false;
    }
    if (readyButtonTwo != nullptr) {
        readyButtonTwo->interactable = false;
    }
}

void NewGame::Update() {
    // A button once made pressable stays so.
    if (readyButton != nullptr && !TextOf(playerName).empty() && !TextOf(playerCompany).empty() &&
        playerAvatar >= 0) {
        readyButton->interactable = true;
    }
    if (readyButtonTwo != nullptr && !TextOf(playerProduct).empty() && playerProductIndex >= 0) {
        readyButtonTwo->interactable = true;
    }
}

// The choice is kept twice: the member is what Update checks, the shared record is what
// avatarChosen later reports.
void NewGame::SetPlayerAvatar(std::int32_t number) {
    playerAvatar = number;
    GameData::dataInstance().gameInfo.PlayerAvatar = number;
}

void NewGame::SetPlayerProduct(std::int32_t number) {
    playerProductIndex = number;
    GameData::dataInstance().gameInfo.PlayerProduct = number;
}

void NewGame::FirstCreationScreen() {
    _name = TextOf(playerName);
    _company = TextOf(playerCompany);
    avatarChosen.Invoke(GameData::dataInstance().gameInfo.PlayerAvatar);
}

void NewGame::SecondCreationScreen() {
    _product = TextOf(playerProduct);
    productChosen.Invoke(GameData::dataInstance().gameInfo.PlayerProduct);
    CreateCharacter();
}

void NewGame::NameToString() {
    _name = TextOf(playerName);
    _company = TextOf(playerCompany);
    _product = TextOf(playerProduct);
}

void NewGame::CreateCharacter() {
    GameData& data = GameData::dataInstance();
    GameData::SetProfileAndCheckValues(data, playerAvatar, _name, _company, _product);
    SetName();
    // Raised after the profile is set, so listeners find the new company in GameData.
    founded.Invoke();
    gameObject()->SetActive(false);
}

// Shows what GameData now holds rather than the typed fields; an absent text shows as empty.
void NewGame::SetName() {
    const GameData& data = GameData::dataInstance();
    if (_playerNameBox != nullptr) {
        _playerNameBox->text = data.gameInfo.PlayerName.value_or("");
    }
    if (_companyNameBox != nullptr) {
        _companyNameBox->text = "CEO of " + data.floorInfo.CompanyName.value_or("");
    }
    if (_productNameBox != nullptr) {
        _productNameBox->text = data.floorInfo.ProductName.value_or("");
    }
}

} // namespace tessivane
