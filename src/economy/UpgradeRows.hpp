#pragma once

// UpgradeRows: the rows of the upgrade menu, one entry per upgrade, in the
// order of their pages. A row says what the upgrade is in every place that
// shows or sells it: its control (`<key>BuyButton`) and the purchase it
// makes, the price on its button, where the price rule keeps that price,
// its stage of five purchases, the texts and the buy button's fade and bar
// on the controller. The controller's refresh, the menu pages of the scene
// and the simulator's bot read it here.
//
// Adding an upgrade: a row here, its purchase on UpgradeScript (a staged
// money row is one StagedRow there), its price rule on FormulaManager, its
// texts on TextManager, and the fields it changes in FloorInformation with
// their rows in the record layout (docs/scene.md lists the files).

#include "economy/UpgradeScript.hpp"
#include "numbers/BigInt.hpp"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tessivane {

class CanvasGroup;
class FormulaManager;
class GameManager;
class Image;
class Text;
class TextManager;
struct FloorInformation;

struct UpgradeRow {
    enum class Currency { Money, Diamonds };
    using TextField = Text* TextManager::*;

    const char* key; // names the row's objects: ManualBuyButton, ManualFormula, ...
    Currency currency;
    UpgradeScript::Outcome (UpgradeScript::*buy)();
    // The price its button sells at now (the last refresh's).
    BigInt (*price)(const UpgradeScript& menu);
    // Asks the price rule for the price, which the menu then holds.
    void (*reprice)(UpgradeScript& menu, FormulaManager& rules);
    // Where the price rule keeps the price the buy button is faded by;
    // nullptr: the button is not faded.
    BigInt FormulaManager::*keptPrice;
    // Purchases made on the current level (UpgradeStage); nullptr: no stages.
    std::int32_t FloorInformation::*stage;

    // --- on screen ---
    TextField level;
    TextField priceText;
    TextField description;                // nullptr: a fixed description
    TextField next;                       // nullptr: no preview of the next level
    CanvasGroup* GameManager::*buyButton; // faded by the balance; nullptr: never
    Image* GameManager::*bar;             // the stage's small bar; nullptr: none

    std::string control() const { return std::string(key) + "BuyButton"; }
};

class UpgradeRows {
public:
    UpgradeRows() = delete;

    // The money page's rows and the diamond page's, top first (the diamond
    // rows also in their unlocking order).
    static std::span<const UpgradeRow> Money();
    static std::span<const UpgradeRow> Diamonds();
    // Both pages, money first.
    static std::span<const UpgradeRow> All();
    // The row whose buy button is `control`; nullptr when none is.
    static const UpgradeRow* ByControl(std::string_view control);
};

} // namespace tessivane
