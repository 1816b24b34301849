/*
 * Turns text such as "10m on, 8h off" into a list of stretches and answers from it whether the
 * player is at the game at a given second. Parse builds the list, and the queries only read it, so
 * the same time gives the same answer. At maps a time onto the repeating list, and PlayedWithin
 * walks a span by calling At.
 */
#include "sim/SessionPlan.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <sstream>

namespace tessivane {

namespace {

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// "10m" -> 600; a negative result when it is not a length.
double ParseLength(const std::string& word) {
    if (word.size() < 2) {
        return -1;
    }
    double unit = 0;
    switch (word.back()) {
    case 's':
        unit = 1;
        break;
    case 'm':
        unit = 60;
        break;
    case 'h':
        unit = 3600;
        break;
    case 'd':
        unit = 86400;
        break;
    default:
        return -1;
    }
    double value = 0;
    const char* end = word.data() + word.size() - 1;
    const auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // from_chars also reads "inf" and "nan", and NaN would slip past the test against zero, so the
    // finite check must stay. "1.5h" gives 1.5 * 3600 = 5400.
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || value <= 0) {
        return -1;
    }
    return value * unit;
}

} // namespace

SessionPlan SessionPlan::Parse(std::string_view text, std::string& error) {
    SessionPlan plan;
    std::istringstream parts{std::string(text)};
    std::string part;
    bool anyPlaying = false;
    while (std::getline(parts, part, ',')) {
        std::istringstream words(Trim(part));
        std::string length;
        std::string state;
        std::string extra;
        words >> length >> state >> extra;
        const double seconds = ParseLength(length);
        if (seconds <= 0 || (state != "on" && state != "off") || !extra.empty()) {
            error = "--sessions takes stretches like \"10m on, 8h off\" (a length in s, m, h "
                    "or d, then on or off), not \"" +
                    Trim(part) + "\"";
            // An empty plan means always playing, so callers must look at `error` before they use
            // the result.
            return {};
        }
        anyPlaying = anyPlaying || state == "on";
        plan.m_stretches.push_back({seconds, state == "on"});
    }
    if (!anyPlaying) {
        error = "--sessions needs at least one stretch \"on\"";
        return {};
    }
    return plan;
}

bool SessionPlan::HasBreaks() const {
    return std::ranges::any_of(m_stretches,
                               [](const Stretch& stretch) { return !stretch.playing; });
}

SessionPlan::Stretch SessionPlan::At(double seconds, double& left) const {
    if (m_stretches.empty()) {
        left = std::numeric_limits<double>::infinity();
        return {};
    }
    double cycle = 0;
    for (const Stretch& stretch : m_stretches) {
        cycle += stretch.seconds;
    }
    // With "10m on, 8h off" the cycle is 29400 s: second 30100 is 700 into it, past the 600
    // played, so 100 into the break with 28700 left.
    double into = std::fmod(seconds, cycle);
    for (const Stretch& stretch : m_stretches) {
        if (into < stretch.seconds) {
            left = stretch.seconds - into;
            return stretch;
        }
        into -= stretch.seconds;
    }
    // Rounding can leave `into` at or past the last stretch's end; the cycle then starts over.
    left = m_stretches.front().seconds;
    return m_stretches.front();
}

double SessionPlan::PlayedWithin(double totalSeconds) const {
    double played = 0;
    // Each step ends at a stretch's end or at the total: nine hours of "10m on, 8h off" give 600 +
    // 600 = 1200 s played.
    for (double now = 0; now < totalSeconds;) {
        double left = 0;
        const Stretch stretch = At(now, left);
        const double length = std::min(left, totalSeconds - now);
        played += stretch.playing ? length : 0;
        now += length;
    }
    return played;
}

} // namespace tessivane
