#pragma once

// Bot: the simulated player. Each call looks at what is on screen and
// answers with the one input a player would give next: a tap, a press of a
// control, a name typed, or a frame of waiting. It reads only what the
// screen shows a player (which controls are up, prices, the balance, the
// countdowns) and presses only controls that are on screen; it goes
// through founding and both tutorials, collects what is offered, claims
// floors, resets as soon as the reset window allows, catches drones, and
// buys by its policy through the bottom menu. Rewarded ads are watched to
// the end or never started.

#include "frontend/PlayScript.hpp"
#include "numbers/BigInt.hpp"
#include "sim/BotPolicy.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tessivane {

class GameObject;
class MainScene;

class Bot {
public:
    struct Settings {
        BotPolicy policy = BotPolicy::GreedyIncome;
        double tapRate = 3;
        bool watchAds = false;
        bool goesAway = false; // the player leaves now and then (offline income pays)
    };

    Bot(const MainScene& main, Settings settings);

    // The next input at `now` seconds of play; `frame` is the frame length.
    PlayScript::Command Next(double now, double frame);
    // Tells the bot what the game did with the input it gave last.
    void Observe(const PlayScript::Command& done);

    int missionsCollected() const noexcept { return m_missionsCollected; }

private:
    struct Purchase {
        const char* button;
        bool diamonds;
    };
    struct Learned {
        double gain = 0; // production income gained by the last purchase
        bool tried = false;
    };

    // What a player sees. The scene's controls are made once and kept, so
    // each is looked up by name once.
    const GameObject* Object(std::string_view name) const;
    bool Shown(std::string_view name) const;
    bool Usable(std::string_view name) const;
    const std::string& FieldText(std::string_view name) const;
    const std::string& Label(std::string_view name) const;

    // The inputs.
    PlayScript::Command Click(std::string_view name);
    static PlayScript::Command Type(std::string_view name, std::string_view text);
    static PlayScript::Command Wait();
    static PlayScript::Command Tap();
    bool Rested(std::string_view name, double seconds) const;

    // The parts of the screen, most urgent first; each answers when it
    // has something to do.
    std::optional<PlayScript::Command> Ad();
    std::optional<PlayScript::Command> Founding();
    std::optional<PlayScript::Command> Tutorials();
    std::optional<PlayScript::Command> PopUps();
    std::optional<PlayScript::Command> Menu();
    std::optional<PlayScript::Command> Openers();

    // Spending.
    std::optional<Purchase> Wanted() const;
    BigInt PriceOf(std::string_view button) const;
    bool Affords(const Purchase& purchase) const;
    double Score(const Purchase& purchase) const;
    double Income() const;

    const MainScene& m_main;
    Settings m_settings;
    mutable std::map<std::string, const GameObject*, std::less<>> m_objects;
    // The drone of each kind on screen that was caught, while it flies.
    std::map<std::string, std::optional<const GameObject*>, std::less<>> m_caughtDrones;
    double m_now = 0;
    double m_frame = 0;
    double m_tapCredit = 0;
    double m_settledAt = 0;                                // the bottom menu has finished closing
    double m_nextShoppingLook = 0;                         // when the prices are looked at again
    bool m_diamondPage = false;                            // the page the bottom menu was opened on
    std::map<std::string, double, std::less<>> m_pressed;  // control -> when last pressed
    std::map<std::string, double, std::less<>> m_refused;  // purchase -> when refused
    std::map<std::string, Learned, std::less<>> m_learned; // purchase -> what it gave
    // The purchase pressed last and what was before it.
    std::string m_pendingPurchase;
    BigInt m_priceBefore;
    std::int32_t m_diamondsBefore = 0;
    double m_incomeBefore = 0;
    int m_missionsCollected = 0;
    int m_resetsNamed = 0;
};

} // namespace tessivane
