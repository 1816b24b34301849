#include "sim/RunRecord.hpp"

#include "sim/Magnitude.hpp"
#include "state/GameData.hpp"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace tessivane {

namespace {

int OpenFloors(const GameData& data) {
    int open = 0;
    if (data.gameInfo.isFloorOpen) {
        for (const bool floor : *data.gameInfo.isFloorOpen) {
            open += floor ? 1 : 0;
        }
    }
    return open;
}

std::int32_t MilestonesReached(const GameInformation& info) {
    return info.ClickMilestone + info.FloorMilestone + info.DroneMilestone + info.LetterMilestone +
           info.TaskMilestone;
}

// The growth from `earlier` to `later` as a double.
double Growth(const BigInt& later, const BigInt& earlier) {
    if (later.IsNull() || earlier.IsNull()) {
        return 0;
    }
    return Magnitude::Approximately(later - earlier);
}

} // namespace

void RunRecord::Watch(const GameData& data, double seconds) {
    const int floors = OpenFloors(data);
    if (!m_floorsAtStart) {
        m_floorsAtStart = floors;
        m_resetsAtStart = data.gameInfo.resetCount;
        m_lastResetCount = data.gameInfo.resetCount;
        m_lastEarned = data.gameInfo.allTimeCash;
    }
    if (!m_firstProduction && data.floorInfo.AutoProductionLevel >= 1) {
        m_firstProduction = seconds;
    }
    if (!m_firstFloor && floors > *m_floorsAtStart) {
        m_firstFloor = seconds;
    }
    while (m_lastResetCount < data.gameInfo.resetCount) {
        m_resets.push_back(seconds);
        ++m_lastResetCount;
    }
}

void RunRecord::Take(const GameData& data, double seconds, std::int32_t missions) {
    Watch(data, seconds);
    Sample sample;
    sample.seconds = seconds;
    sample.money = data.gameInfo.totalCash;
    const double span = seconds - m_lastSampleAt;
    sample.incomePerSecond =
        span > 0 ? Growth(data.gameInfo.allTimeCash, m_lastEarned) / span : 0.0;
    sample.officeLevel = data.floorInfo.FloorLevel;
    sample.resets = data.gameInfo.resetCount;
    sample.diamonds = data.gameInfo.resetCurrency;
    sample.missions = missions;
    sample.milestones = MilestonesReached(data.gameInfo);
    m_samples.push_back(sample);
    m_lastEarned = data.gameInfo.allTimeCash;
    m_lastSampleAt = seconds;
}

void RunRecord::WriteCsv(std::ostream& out) const {
    out << "time_s,money,income_per_s,office_level,resets,diamonds,missions,milestones\n";
    for (const Sample& sample : m_samples) {
        char income[32];
        std::snprintf(income, sizeof income, "%.6g", sample.incomePerSecond);
        char time[32];
        std::snprintf(time, sizeof time, "%.2f", sample.seconds);
        out << time << ',' << sample.money.ToString() << ',' << income << ',' << sample.officeLevel
            << ',' << sample.resets << ',' << sample.diamonds << ',' << sample.missions << ','
            << sample.milestones << '\n';
    }
}

std::string RunRecord::Duration(double seconds) {
    const auto whole = static_cast<long long>(std::llround(seconds));
    const long long hours = whole / 3600;
    const long long minutes = whole / 60 % 60;
    const long long rest = whole % 60;
    char text[64];
    if (hours > 0) {
        std::snprintf(text, sizeof text, "%lld h %02lld min %02lld s", hours, minutes, rest);
    } else if (minutes > 0) {
        std::snprintf(text, sizeof text, "%lld min %02lld s", minutes, rest);
    } else {
        std::snprintf(text, sizeof text, "%lld s", rest);
    }
    return text;
}

void RunRecord::WriteSummary(std::ostream& out,
                             const std::function<std::string(const BigInt&)>& shortForm) const {
    auto moment = [&](const char* what, const std::optional<double>& at) {
        out << what << (at ? Duration(*at) : std::string("not reached")) << '\n';
    };
    moment("first production:  ", m_firstProduction);
    moment("first new floor:   ", m_firstFloor);
    moment("first reset:       ",
           m_resets.empty() ? std::nullopt : std::optional<double>(m_resets.front()));
    if (!m_resets.empty()) {
        out << "resets (first 10):";
        for (std::size_t i = 0; i < m_resets.size() && i < 10; ++i) {
            out << (i == 0 ? " " : ", ") << Duration(m_resets[i]);
        }
        out << '\n';
    }
    if (!m_samples.empty()) {
        const Sample& last = m_samples.back();
        out << "at the end (" << Duration(last.seconds) << "): money " << shortForm(last.money)
            << " (" << last.money.ToString() << "), office level " << last.officeLevel << ", "
            << last.resets << " resets, " << last.diamonds << " diamonds\n";
    }
}

} // namespace tessivane
