#pragma once

// RunRecord: what a simulated run leaves behind: the game's figures at
// regular moments (the CSV and the plots are drawn from them) and the
// moments the player reached its first production, first new floor and
// each company reset.

#include "numbers/BigInt.hpp"

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace tessivane {

class GameData;

class RunRecord {
public:
    struct Sample {
        double seconds = 0;         // since the start, time away included
        BigInt money;               // the balance
        double incomePerSecond = 0; // money earned since the last sample, a second
        std::int32_t officeLevel = 0;
        std::int32_t resets = 0;
        std::int32_t diamonds = 0;
        std::int32_t missions = 0;   // collected by the player in this run
        std::int32_t milestones = 0; // steps reached on the milestone ladders
    };

    // Looks at the state after every input: notes the moments reached.
    void Watch(const GameData& data, double seconds);
    // Adds one sample of the state at `seconds`.
    void Take(const GameData& data, double seconds, std::int32_t missions);

    const std::vector<Sample>& samples() const noexcept { return m_samples; }
    std::optional<double> firstProduction() const noexcept { return m_firstProduction; }
    std::optional<double> firstFloor() const noexcept { return m_firstFloor; }
    const std::vector<double>& resets() const noexcept { return m_resets; }

    void WriteCsv(std::ostream& out) const;
    // The summary: the moments reached, then money (also in the game's
    // short notation, `shortForm`) and level at the end.
    void WriteSummary(std::ostream& out,
                      const std::function<std::string(const BigInt&)>& shortForm) const;

    // "1 h 02 min 05 s"
    static std::string Duration(double seconds);

private:
    std::vector<Sample> m_samples;
    std::optional<double> m_firstProduction;
    std::optional<double> m_firstFloor;
    std::vector<double> m_resets;
    std::optional<int> m_floorsAtStart;
    std::optional<std::int32_t> m_resetsAtStart;
    std::int32_t m_lastResetCount = 0;
    BigInt m_lastEarned; // all-time money at the last sample
    double m_lastSampleAt = 0;
};

} // namespace tessivane
