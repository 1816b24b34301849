#pragma once

// DiamondShopMenu: the diamond shop and its dice board.
//
// Diamonds buy coin packs, time rushes of automatic income and the special
// colour schemes here (tickets are sold by BuyTicketScript). The dice board
// is a ring of squares: a roll (1 to 5, paid for by a watched ad) moves the
// marker square by square and opens the prize of the square where it stops;
// the prize is paid when the player collects it. There are three rolls; once
// the last is used, a countdown of an hour gives them back. The countdown
// survives time away only through rollTimer (SaveTimer / ResumeTimer).
//
// The component must live on an object that stays active while the menu is
// closed: its countdown and the marker's move are routines of that object.

#include "base/SystemRandom.hpp"
#include "engine/Component.hpp"
#include "engine/Coroutine.hpp"
#include "engine/Routine.hpp"
#include "numbers/BigInt.hpp"
#include "rewards/DiamondShopTables.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tessivane {

class Animator;
class Button;
class GameObject;
class Text;
class TextManager;

class DiamondShopMenu : public Component {
public:
    static constexpr const char* kRollTrigger = "ShouldRoll";
    static constexpr const char* kDiceNumber = "DiceNumber";

    // --- scene data ---
    DiamondShopTables tables;

    // --- references, set by the scene builder ---
    Animator* diceAnimator = nullptr;
    TextManager* _textManager = nullptr;
    std::vector<GameObject*> playerPosition; // highlight of each square, in board order
    GameObject* coinPrize = nullptr;
    GameObject* diamondPrize = nullptr;
    GameObject* timePrize = nullptr;
    GameObject* ticketPrize = nullptr;
    GameObject* menuPanel = nullptr;
    GameObject* prizePopUp = nullptr;
    Button* button = nullptr; // the roll control
    GameObject* rollButton = nullptr;
    GameObject* timerButton = nullptr;
    Text* timerText = nullptr; // the countdown face's text
    GameObject* ticketOnBoard = nullptr;
    GameObject* goldOnBoard = nullptr;
    GameObject* secondTicketOnBoard = nullptr;
    GameObject* secondGoldOnBoard = nullptr;
    // The badge component's board badge (on or off); skipped while unwired.
    std::function<void(bool)> boardBadge;
    // The floor component's UnlockColor; while unwired the scheme is opened
    // in the state directly.
    std::function<void(std::int32_t)> unlockColor;
    // The achievements component's roll achievement; skipped while unwired.
    std::function<void()> rollAchievement;

    // --- own state ---
    std::int32_t positionCounter = 0; // the marker's square while it moves
    BigInt goldReward = BigInt(0);    // prizes won and not yet collected
    std::int32_t diamondReward = 0;
    std::int32_t ticketReward = 0;
    bool ticketUnlocked = false; // the two coin-or-ticket squares pay tickets
    bool timerOnline = false;    // the countdown has been started since creation
    std::int32_t timer = 0;      // seconds left of the countdown

    // --- engine moments ---
    void Start() override;
    void Update() override;

    // --- the dice board ---
    void RollDice();
    void ApplyBonus();
    void CheckFranchises();
    void WhichBonus(std::int32_t square);

    // --- the refill countdown ---
    void SaveTimer();
    void ResumeTimer(std::int32_t newTimer);
    void CheckForTimer();
    void CheckForRoll();
    void SetDiceToZero();

    // --- purchases, bound to the shop's buttons ---
    void BuyGold(std::int32_t index);
    void ButtonRushTimeBuy(std::int32_t index);
    void CanBuyNewColor(std::int32_t index);

    // The countdown as the countdown face shows it: "hh:mm:ss".
    static std::string CountdownText(std::int32_t seconds);
    // Automatic income of `minutes` minutes of production.
    static BigInt RushIncome(std::int32_t minutes);

    // Makes the die's draws repeatable (tests).
    void SeedDie(std::int32_t seed) { m_random = SystemRandom(seed); }

private:
    Routine ShouldRoll();
    Routine MovePlayerOnBoard(std::int32_t roll);
    Routine TimerOnline();
    void StartTimer();
    void EndCountdown();
    void SetPrizeDiamond(std::int32_t quantity);
    void SetPrizeGold(std::int32_t percentage);
    void SetPrizeTime(std::int32_t howLong);
    void SetPrizeTicket(std::int32_t quantity);
    void RushTime(std::int32_t howLong);
    static void AddCash(const BigInt& howMuchToAdd);
    void SetHighlight(std::int32_t position);
    void ResetHighlight();
    void SetDiceText(const std::string& text) const;
    void RefreshRollCount() const;
    void SetBadge(bool on) const;
    void SetRollControl(bool rollsAvailable) const;
    // Entry `index` of a prize table; a missing entry pays nothing.
    static std::int32_t Entry(const std::vector<std::int32_t>& table, std::size_t index);
    // Takes `price` diamonds when the balance reaches `needed`; false when short.
    static bool TakeDiamonds(std::int32_t needed, std::int32_t price);

    SystemRandom m_random; // draws the die; made once, seeded from the clock
    Coroutine m_countdown;
};

} // namespace tessivane
