/*
 * Runs a dice board with a limited number of rolls, and a shop that sells cash, time and colours
 * for diamonds. A roll passes through a chain of timed steps: RollDice spends it, ShouldRoll picks
 * the face, MovePlayerOnBoard walks the marker and WhichBonus opens the prize. The SetPrize
 * methods only store a pending reward, which ApplyBonus later credits. When the last roll is
 * spent, StartTimer begins a countdown whose end refills the rolls. Purchases skip the pending
 * rewards and take effect at once.
 */
#include "rewards/DiamondShopMenu.hpp"

#include "engine/Animator.hpp"
#include "engine/Button.hpp"
#include "engine/Debug.hpp"
#include "engine/GameObject.hpp"
#include "engine/Text.hpp"
#include "engine/WaitForSeconds.hpp"
#include "engine/Wired.hpp"
#include "state/GameData.hpp"
#include "state/SaturatingInt32.hpp"
#include "ui/AudioManager.hpp"
#include "ui/TextManager.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

namespace tessivane {

using wired::Show;

namespace {

constexpr float kRollSeconds = 2.5f;  // the die tumbles
constexpr float kFaceSeconds = 0.18f; // the face shows before the marker moves
constexpr float kStepSeconds = 0.5f;  // one square of the marker's move
constexpr float kPrizeSeconds = 0.3f; // the marker stands before the prize opens

GameData& State() {
    return GameData::dataInstance();
}

void PlaySound(std::int32_t index) {
    if (AudioManager* audio = AudioManager::audioInstance) {
        audio->PlayIndex(index);
    }
}

// 60 / TimeToAutoClick to the nearest whole number, halves to the even
// neighbour, held as a 16-bit count.
std::int32_t CyclesPerMinute() {
    // A TimeToAutoClick of 24 gives 2.5, which rounds to 2; a value of 0 gives infinity, which the
    // clamp below turns into 32767.
    const float cycles = std::nearbyint(60.0f / State().floorInfo.TimeToAutoClick);
    // Must come before the clamp: fmax and fmin ignore a NaN argument, so it would come out as
    // -32768 and make the income negative.
    if (std::isnan(cycles)) {
        return 0;
    }
    constexpr auto low = static_cast<float>(std::numeric_limits<std::int16_t>::min());
    constexpr auto high = static_cast<float>(std::numeric_limits<std::int16_t>::max());
    return static_cast<std::int32_t>(std::fmin(std::fmax(cycles, low), high));
}

} // namespace

// --- engine moments ----------------------------------------------------------

void DiamondShopMenu::Start() {
    positionCounter = State().gameInfo.positionOnBoard;
    SetHighlight(positionCounter);
    SetDiceText("?");
    // Franchises unlocked in an earlier session turn the squares at once.
    CheckFranchises();
    SetRollControl(State().gameInfo.availableRollCount > 0);
}

void DiamondShopMenu::Update() {
    // With rolls left there is no countdown to show, so the text is left alone.
    if (State().gameInfo.availableRollCount == 0 && timerText != nullptr) {
        timerText->text = CountdownText(timer);
    }
}

// Negative time shows as zero. 3725 seconds give 1 hour, 62 % 60 = 2 minutes and 5 seconds:
// "01:02:05".
std::string DiamondShopMenu::CountdownText(std::int32_t seconds) {
    const std::int32_t left = seconds < 0 ? 0 : seconds;
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%02d:%02d:%02d", left / 3600, left / 60 % 60,
                  left % 60);
    return text.data();
}

// --- the dice board ----------------------------------------------------------

void DiamondShopMenu::RollDice() {
    GameInformation& info = State().gameInfo;
    if (info.availableRollCount > 0) {
        info.availableRollCount -= 1;
        RefreshRollCount();
        if (diceAnimator != nullptr) {
            diceAnimator->SetTrigger(kRollTrigger);
        }
        StartCoroutine(ShouldRoll());
        info.wheelCounter = SaturatingAdd(info.wheelCounter, 1);
        if (rollAchievement) {
            rollAchievement();
        }
    }
    // Tested after the roll is spent, so the last roll starts the refill countdown at once, while
    // its die is still tumbling.
    if (info.availableRollCount <= 0) {
        StartTimer();
    }
}

Routine DiamondShopMenu::ShouldRoll() {
    State().CheckSpinMissionProgress();
    PlaySound(AudioManager::DiceRollStart);
    SetDiceText("?");
    if (diceAnimator != nullptr) {
        // Clears the face of the previous roll; the new one is set only after the tumble.
        diceAnimator->SetInteger(kDiceNumber, 0);
    }
    PlaySound(AudioManager::DiceRollStartSecond);
    co_await WaitForSeconds{kRollSeconds};

    // The upper bound is one past the last face, so that face can come up too.
    const std::int32_t roll = m_random.Next(1, tables.dieFaces + 1);
    if (diceAnimator != nullptr) {
        diceAnimator->SetInteger(kDiceNumber, roll);
    }
    co_await WaitForSeconds{kFaceSeconds};

    SetDiceText(std::to_string(roll));
    // Started only once the number is on screen, so the marker never moves before the player has
    // seen the roll.
    StartCoroutine(MovePlayerOnBoard(roll));
}

Routine DiamondShopMenu::MovePlayerOnBoard(std::int32_t roll) {
    // The number of highlight objects is the length of the track. With 20 of them, a roll of 4
    // from square 18 visits 19, 0, 1 and 2.
    const auto squares = static_cast<std::int32_t>(playerPosition.size());
    for (std::int32_t i = 0; i < roll; ++i) {
        positionCounter += 1;
        if (positionCounter >= squares) {
            positionCounter = 0;
        }
        co_await WaitForSeconds{kStepSeconds};
        // The new square is lit after the wait, so positionCounter runs half a second ahead of
        // what the player sees.
        ResetHighlight();
        SetHighlight(positionCounter);
        PlaySound(AudioManager::DiceStep);
    }
    // Written once the walk is over; until then the saved game still holds the square the roll
    // started from.
    State().gameInfo.positionOnBoard = positionCounter;
    co_await WaitForSeconds{kPrizeSeconds};
    WhichBonus(State().gameInfo.positionOnBoard);
}

void DiamondShopMenu::WhichBonus(std::int32_t square) {
    // All four pictures are hidden first, so one left from an earlier prize does not show beside
    // the new one.
    for (GameObject* picture : {coinPrize, diamondPrize, timePrize, ticketPrize}) {
        Show(picture, false);
    }
    Show(menuPanel, true);
    Show(prizePopUp, true);
    // A square without a board entry opens the pop-up with no picture and leaves the pending
    // rewards as they were.
    if (square < 0 || static_cast<std::size_t>(square) >= tables.board.size()) {
        return;
    }
    const BoardSquare& prize = tables.board[static_cast<std::size_t>(square)];
    switch (prize.prize) {
    case BoardSquare::Prize::Diamonds:
        SetPrizeDiamond(Entry(tables.DiamondPrize, prize.entry));
        break;
    case BoardSquare::Prize::TimeRush:
        SetPrizeTime(Entry(tables.TimePrize, prize.entry));
        break;
    case BoardSquare::Prize::Coins:
        SetPrizeGold(Entry(tables.GoldPrize, prize.entry));
        break;
    case BoardSquare::Prize::TicketsOrCoins:
        if (ticketUnlocked) {
            SetPrizeTicket(Entry(tables.TicketPrize, prize.entry));
        } else {
            SetPrizeGold(Entry(tables.GoldPrize, prize.coinEntry));
        }
        break;
    }
}

// A missing entry logs a warning and counts as 0, so the prize is shown as nothing and ApplyBonus
// skips it.
std::int32_t DiamondShopMenu::Entry(const std::vector<std::int32_t>& table, std::size_t index) {
    if (index >= table.size()) {
        Debug::LogWarning("dice board: prize table has no entry " + std::to_string(index));
        return 0;
    }
    return table[index];
}

void DiamondShopMenu::SetPrizeDiamond(std::int32_t quantity) {
    Show(diamondPrize, true);
    // Only pending: the balance changes when ApplyBonus runs. A second prize before that replaces
    // this amount.
    diamondReward = quantity;
    if (_textManager != nullptr) {
        _textManager->DiamondWhellPrizeText("Diamond Reward!", quantity);
    }
}

void DiamondShopMenu::SetPrizeTicket(std::int32_t quantity) {
    Show(ticketPrize, true);
    ticketReward = quantity;
    if (_textManager != nullptr) {
        _textManager->DiamondWhellPrizeText("Ticket Reward!", quantity);
    }
}

void DiamondShopMenu::SetPrizeGold(std::int32_t percentage) {
    Show(coinPrize, true);
    // Works in whole numbers and divides first, so the hundredth is rounded down before it is
    // multiplied: with 250 and 30 percent, 250 / 100 is 2 and the reward 60.
    goldReward = State().floorInfo.LevelFormulaAssist / BigInt(100) * BigInt(percentage);
    if (_textManager != nullptr) {
        _textManager->DiamondWhellPrizeText("Coin Reward!", goldReward);
    }
}

void DiamondShopMenu::SetPrizeTime(std::int32_t howLong) {
    Show(timePrize, true);
    // Time is paid as cash, so it shares goldReward with the coin prize and ApplyBonus needs no
    // case for it.
    goldReward = RushIncome(howLong);
    if (_textManager != nullptr) {
        _textManager->DiamondWhellPrizeText("Time Rush Reward!", goldReward);
    }
}

BigInt DiamondShopMenu::RushIncome(std::int32_t minutes) {
    // One automatic production for every cycle in the given minutes. A TimeToAutoClick of 2
    // seconds makes 30 cycles a minute, so 10 minutes pay 300 times the production.
    return State().CalculateAutoProduction() * BigInt(CyclesPerMinute()) * BigInt(minutes);
}

// Each reward is set back to zero once credited, so calling this again pays nothing until the next
// prize.
void DiamondShopMenu::ApplyBonus() {
    GameInformation& info = State().gameInfo;
    if (diamondReward > 0) {
        info.resetCurrency = SaturatingAdd(info.resetCurrency, diamondReward);
        diamondReward = 0;
    }
    if (goldReward > BigInt(0)) {
        AddCash(goldReward);
        goldReward = BigInt(0);
    }
    if (ticketReward > 0) {
        info.playerTickets = SaturatingAdd(info.playerTickets, ticketReward);
        ticketReward = 0;
    }
}

void DiamondShopMenu::AddCash(const BigInt& howMuchToAdd) {
    // Shop money is no earning: no mission and no reset target moves.
    State().AddCashMission(howMuchToAdd);
}

void DiamondShopMenu::CheckFranchises() {
    if (State().gameInfo.FranchisesUnlocked <= 0) {
        return;
    }
    // WhichBonus reads this flag, so the prizes change together with the pictures on the board.
    ticketUnlocked = true;
    Show(goldOnBoard, false);
    Show(secondGoldOnBoard, false);
    Show(ticketOnBoard, true);
    Show(secondTicketOnBoard, true);
}

void DiamondShopMenu::SetHighlight(std::int32_t position) {
    // A position outside the track lights nothing, which covers a saved square that this board
    // does not have.
    if (position >= 0 && static_cast<std::size_t>(position) < playerPosition.size()) {
        Show(playerPosition[static_cast<std::size_t>(position)], true);
    }
}

void DiamondShopMenu::ResetHighlight() {
    // Clears every square instead of the last one, so the caller need not know which was lit.
    for (GameObject* highlight : playerPosition) {
        Show(highlight, false);
    }
}

void DiamondShopMenu::SetDiceText(const std::string& text) const {
    if (_textManager != nullptr) {
        _textManager->SetDiceText(text);
    }
}

void DiamondShopMenu::RefreshRollCount() const {
    if (_textManager != nullptr) {
        _textManager->RollCountUpdate();
    }
}

void DiamondShopMenu::SetBadge(bool on) const {
    if (boardBadge) {
        boardBadge(on);
    }
}

// --- the refill countdown ----------------------------------------------------

void DiamondShopMenu::StartTimer() {
    // Set before the coroutine starts, because TimerOnline counts down from whatever timer holds.
    timer = tables.refillSeconds;
    Show(rollButton, false);
    Show(timerButton, true);
    SetBadge(false);
    timerOnline = true;
    if (button != nullptr) {
        button->interactable = false;
    }
    // One countdown at a time: a restart replaces the running one.
    StopCoroutine(m_countdown);
    m_countdown = StartCoroutine(TimerOnline());
}

Routine DiamondShopMenu::TimerOnline() {
    for (;;) {
        co_await WaitForSeconds{1.0f};
        // Counts first and tests after: a timer of 3 goes to 2, 1, 0 and refills after three
        // seconds. A timer already at 0 or below still waits one second.
        timer -= 1;
        if (timer <= 0) {
            EndCountdown();
            co_return;
        }
    }
}

void DiamondShopMenu::EndCountdown() {
    // Sets the count instead of adding to it, so a refill never builds up more than
    // rollsPerRefill.
    State().gameInfo.availableRollCount = tables.rollsPerRefill;
    RefreshRollCount();
    SetBadge(true);
    SetRollControl(true);
}

void DiamondShopMenu::SetRollControl(bool rollsAvailable) const {
    Show(rollButton, rollsAvailable);
    Show(timerButton, !rollsAvailable);
    if (button != nullptr) {
        button->interactable = rollsAvailable;
    }
}

void DiamondShopMenu::SaveTimer() {
    if (timer > 0) {
        State().gameInfo.rollTimer = timer;
    }
}

void DiamondShopMenu::ResumeTimer(std::int32_t newTimer) {
    // Once StartTimer has run, the live countdown wins and the time passed in is ignored.
    if (timerOnline) {
        return;
    }
    StartTimer();
    // Must follow StartTimer, which sets the timer to the full refill time.
    timer = newTimer;
}

void DiamondShopMenu::CheckForTimer() {
    if (timer <= 0) {
        RefreshRollCount();
        SetRollControl(true);
    }
}

void DiamondShopMenu::CheckForRoll() {
    if (button != nullptr) {
        button->interactable = State().gameInfo.availableRollCount > 0;
    }
}

void DiamondShopMenu::SetDiceToZero() {
    SetDiceText("?");
}

// --- purchases ---------------------------------------------------------------

bool DiamondShopMenu::TakeDiamonds(std::int32_t needed, std::int32_t price) {
    GameInformation& info = State().gameInfo;
    // The balance required and the amount taken are separate arguments; both callers here pass the
    // price for both.
    if (info.resetCurrency < needed) {
        return false;
    }
    info.resetCurrency -= price;
    return true;
}

void DiamondShopMenu::BuyGold(std::int32_t index) {
    // Packs are numbered from 1: index 1 reads coinPacks[0], and an index equal to the size is the
    // last pack, hence > and not >=.
    if (index < 1 || static_cast<std::size_t>(index) > tables.coinPacks.size()) {
        return;
    }
    const DiamondShopTables::CoinPack& pack = tables.coinPacks[static_cast<std::size_t>(index - 1)];
    if (!TakeDiamonds(pack.price, pack.price)) {
        return;
    }
    PlaySound(AudioManager::DiamondShopPurchase);
    // Multiplies before dividing to keep precision: 5 with multiplier 3 and divisor 2 gives 15 / 2
    // = 7, where dividing first would give 6.
    AddCash(State().floorInfo.LevelFormulaAssist * BigInt(pack.multiplier) / BigInt(pack.divisor));
}

void DiamondShopMenu::ButtonRushTimeBuy(std::int32_t index) {
    if (index < 1 || static_cast<std::size_t>(index) > tables.timeRushes.size()) {
        return;
    }
    const DiamondShopTables::TimeRush& rush =
        tables.timeRushes[static_cast<std::size_t>(index - 1)];
    if (!TakeDiamonds(rush.price, rush.price)) {
        return;
    }
    // RushTime charges nothing itself, so the diamonds have to be taken before this call.
    RushTime(rush.minutes);
}

void DiamondShopMenu::RushTime(std::int32_t howLong) {
    PlaySound(AudioManager::DiamondShopPurchase);
    AddCash(RushIncome(howLong));
}

void DiamondShopMenu::CanBuyNewColor(std::int32_t index) {
    if (index < 1 || static_cast<std::size_t>(index) > tables.colours.size()) {
        return;
    }
    // Unlike the other purchases, a balance that is too low is answered with a sound.
    if (State().gameInfo.resetCurrency < tables.colourBalanceNeeded) {
        PlaySound(AudioManager::Refused);
        return;
    }
    PlaySound(AudioManager::DiamondShopPurchase);
    State().gameInfo.resetCurrency -= tables.colourPrice;
    const std::int32_t colour = tables.colours[static_cast<std::size_t>(index - 1)];
    // When unlockColor is set it takes over the unlocking, and the flag in the game state is not
    // written here.
    if (unlockColor) {
        unlockColor(colour);
        return;
    }
    const BoolArray& open = State().gameInfo.isColorOpen;
    if (open && colour >= 0 && static_cast<std::size_t>(colour) < open->size()) {
        (*open)[static_cast<std::size_t>(colour)] = true;
    }
}

} // namespace tessivane
