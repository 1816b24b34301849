#pragma once

// Simulation: the main scene played headless by the Bot, as fast as the
// machine goes. The scene, its components and the headless runner are the
// game's own: every input the bot gives is a play-script command carried
// out by the same runner that `tessivane play --headless` uses, and the
// commands are written out as a script, so that the run can be played
// again on the game itself. The game is stepped at the frame rate asked
// for (fewer frames than 60 a second, as a slow phone runs it); time away
// is the script's `away`.
//
// The wall clock starts at a fixed moment, so that the same seed and
// options give the same run.

#include "sim/Bot.hpp"
#include "sim/RunRecord.hpp"
#include "sim/SimOptions.hpp"

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>

namespace tessivane {

class HeadlessRunner;
class MainScene;
class Scene;

class Simulation {
public:
    // `gameData`: the scene's data files; `dataFolder`: the game's own
    // folder (settings store, log), already set up for the app.
    Simulation(const SimOptions& options, const std::filesystem::path& gameData,
               const std::filesystem::path& dataFolder);
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;
    Simulation(Simulation&&) = delete;
    Simulation& operator=(Simulation&&) = delete;
    ~Simulation();

    // Plays the whole run, writing each input to `trace` as a script line;
    // `progress` hears the share of the run done now and then. Leaves the
    // app at the end, which saves the game.
    void Run(std::ostream& trace, const std::function<void(double)>& progress = {});

    // The rows of the run go to the record's sinks as they are taken.
    RunRecord& record() noexcept { return m_record; }
    const RunRecord& record() const noexcept { return m_record; }
    // The game state as the play command's `state` writes it; after the
    // run, as it stood at the last input (before leaving the app).
    std::string StateJson() const;
    // An amount in the game's short notation.
    std::string ShortForm(const BigInt& amount) const;
    // The first lines of the trace: how to play it again.
    std::string TraceHeader() const;
    // The money collected so far, by the control whose press brought it.
    const std::map<std::string, BigInt, std::less<>>& collectedBy() const noexcept {
        return m_collectedBy;
    }

private:
    class Trace;

    void Execute(const PlayScript::Command& command, Trace& trace);
    void Attribute(const PlayScript::Command& command, const BigInt& earnedBefore,
                   const BigInt& tapValue, std::int32_t tapsBefore, const BigInt& saleValue);
    BigInt Cheapest() const;
    RunRecord::Tally Tally() const;
    double Elapsed() const;

    SimOptions m_options;
    std::unique_ptr<Scene> m_scene;
    std::unique_ptr<MainScene> m_main;
    std::unique_ptr<HeadlessRunner> m_runner;
    std::unique_ptr<Bot> m_bot;
    RunRecord m_record;
    RunRecord::Tally m_tally; // what the simulation counted so far
    std::map<std::string, BigInt, std::less<>> m_collectedBy;
    double m_away = 0; // seconds spent away so far
    std::uint64_t m_framesAtStep = 0;
    double m_playedBeforeStep = 0;
    std::string m_finalState;
};

} // namespace tessivane
