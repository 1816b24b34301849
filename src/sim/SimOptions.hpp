#pragma once

// SimOptions: what `tessivane sim` is asked to do: how long to play, how
// the bot chooses, how fast it taps, the seed, the stored record to start
// from, where the results go, when the player is away, whether the bot
// watches rewarded ads, how many frames a second the game is stepped, and
// which policies to play side by side.

#include "sim/BotPolicy.hpp"
#include "sim/SessionPlan.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tessivane {

struct SimOptions {
    static constexpr double kMaxHours = 24.0 * 365; // a year of play
    static constexpr double kMaxTapRate = 60;       // never more than one a frame at 60 fps
    static constexpr int kDefaultFps = 5;           // a slow phone's frame rate

    double hours = 1;
    BotPolicy policy = BotPolicy::GreedyIncome;
    std::vector<BotPolicy> compare; // policies played side by side, one run each
    double tapRate = 3;             // taps a second while playing and nothing else is to do
    std::uint32_t seed = 1;
    std::optional<std::filesystem::path> from; // a record as `save export` writes it
    std::filesystem::path out = "sim-out";
    SessionPlan sessions;
    std::string sessionsText; // the plan as given; empty: always at the game
    bool watchAds = false;
    int fps = kDefaultFps;
    bool progress = true; // the bar on the terminal (only when it is one)

    // Reads the command's own arguments; an empty error when they are good.
    [[nodiscard]] static SimOptions Parse(const std::vector<std::string>& args, std::string& error);
    // The runs asked for: this one, or one a policy of `compare`, each
    // into its own folder under `out` named after the policy.
    std::vector<SimOptions> Runs() const;
    // The usage text of the command.
    static const char* Usage();
};

} // namespace tessivane
