#pragma once

// NewGame: the two-step panel that founds a company.
//
// Step 1 takes a player name, a company name and an avatar picture; step 2 a
// product name and a product picture. Each ready button becomes pressable
// once its step is complete (and stays so). Confirming step 2 founds the
// company: the profile goes into the game state, the run starts over, the
// names are shown, the state is saved and the panel closes. The names are
// taken exactly as typed.
//
// What founding asks of other parts (the pictures shown, the save) goes out
// through its events, which the scene connects.

#include "engine/Component.hpp"
#include "engine/Event.hpp"

#include <cstdint>
#include <string>

namespace tessivane {

class Button;
class InputField;
class Text;

class NewGame : public Component {
public:
    // "None chosen yet" for the two pictures; 0 is a real choice.
    static constexpr std::int32_t kNoChoice = -1;

    // --- references, set by the scene builder ---
    InputField* playerName = nullptr;
    InputField* playerCompany = nullptr;
    InputField* playerProduct = nullptr;
    Button* readyButton = nullptr;    // confirms step 1
    Button* readyButtonTwo = nullptr; // confirms step 2
    Text* _playerNameBox = nullptr;
    Text* _companyNameBox = nullptr;
    Text* _productNameBox = nullptr;

    // --- outgoing calls, connected by the scene builder ---
    Event<std::int32_t> avatarChosen;  // step 1 confirmed: the profile shows this avatar
    Event<std::int32_t> productChosen; // step 2 confirmed: the product shows this picture
    Event<> founded;                   // the company is founded: save it

    std::int32_t playerAvatar = kNoChoice;
    std::int32_t playerProductIndex = kNoChoice;

    // --- engine moments ---
    void Awake() override;
    void Update() override;

    // --- bound to the panel's controls ---
    void SetPlayerAvatar(std::int32_t number);
    void SetPlayerProduct(std::int32_t number);
    void FirstCreationScreen();
    void SecondCreationScreen();
    void NameToString();

    void CreateCharacter();
    void SetName();

    const std::string& name() const { return _name; }
    const std::string& company() const { return _company; }
    const std::string& product() const { return _product; }

private:
    std::string _name;
    std::string _company;
    std::string _product;
};

} // namespace tessivane
