#pragma once

// SessionPlan: when the simulated player is at the game and when away, as
// a repeating list of stretches: "10m on, 8h off" plays ten minutes, leaves
// for eight hours, and starts again. Lengths take s, m, h or d; a plan
// without any "on" stretch never plays, so it is refused.

#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

class SessionPlan {
public:
    struct Stretch {
        double seconds = 0;
        bool playing = true;
    };

    // Always playing.
    SessionPlan() = default;

    // Reads a plan; an empty error when it is good, else what is wrong.
    [[nodiscard]] static SessionPlan Parse(std::string_view text, std::string& error);

    const std::vector<Stretch>& stretches() const noexcept { return m_stretches; }
    // The plan holds time away.
    bool HasBreaks() const;
    // The stretch in force at `seconds` since the start, and the seconds
    // left in it (the whole plan repeats).
    Stretch At(double seconds, double& left) const;
    // The seconds at the game in the first `totalSeconds`.
    double PlayedWithin(double totalSeconds) const;

private:
    std::vector<Stretch> m_stretches; // empty: always playing
};

} // namespace tessivane
