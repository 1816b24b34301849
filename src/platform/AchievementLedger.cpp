/*
 * Keeps the unlock times of a fixed catalogue in memory and mirrors them to a JSON file. The
 * constructor loads the file once; after that the queries read only m_unlocked and m_catalogue.
 * Unlock changes the map first and then writes the complete file from it, while States joins the
 * map to the catalogue.
 */
#include "platform/AchievementLedger.hpp"

#include "engine/AtomicFile.hpp"
#include "engine/Debug.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

namespace tessivane {

AchievementLedger::AchievementLedger(std::filesystem::path file,
                                     std::vector<AchievementDefinition> catalogue)
    : m_file(std::move(file)), m_catalogue(std::move(catalogue)) {
    // Runs after both members are set, because Load checks the ids it reads against the catalogue.
    Load();
}

void AchievementLedger::Load() {
    std::error_code code;
    // A missing file is the normal first start: nothing is unlocked and no warning is logged.
    if (!std::filesystem::exists(m_file, code)) {
        return;
    }
    std::ifstream in(m_file);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, malformed text yields a discarded value. That is not an object,
    // so it takes the same path as JSON of the wrong shape.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    const bool readable =
        json.is_object() && json.contains("unlocked") && json["unlocked"].is_object();
    if (!readable) {
        const std::filesystem::path aside = m_file.string() + ".unreadable";
        std::filesystem::rename(m_file, aside, code);
        Debug::LogWarning("The achievements file " + m_file.string() +
                          " could not be read; it was kept as " + aside.string() + ".");
        return;
    }
    for (const auto& [id, ticks] : json["unlocked"].items()) {
        // Bad entries are skipped one by one and the rest still load. Since saving writes only the
        // map, a skipped entry is gone from the file after the next save.
        if (IsKnown(id) && ticks.is_number_integer() && ticks.get<std::int64_t>() >= 0 &&
            ticks.get<std::int64_t>() <= DateTime::MaxTicks) {
            m_unlocked.emplace(id, DateTime(ticks.get<std::int64_t>()));
        }
    }
}

bool AchievementLedger::IsKnown(const std::string& id) const {
    return std::any_of(m_catalogue.begin(), m_catalogue.end(),
                       [&](const AchievementDefinition& a) { return a.id == id; });
}

bool AchievementLedger::IsUnlocked(const std::string& id) const {
    return m_unlocked.contains(id);
}

bool AchievementLedger::Unlock(const std::string& id, DateTime when, std::string& error) {
    if (!IsKnown(id)) {
        error = "no achievement has the id \"" + id + "\"";
        return false;
    }
    // A repeat returns without writing. An entry whose write failed earlier reaches the file with
    // the next new unlock, which saves the whole map.
    if (!m_unlocked.emplace(id, when).second) {
        return true;
    }
    nlohmann::json unlocked = nlohmann::json::object();
    for (const auto& [key, at] : m_unlocked) {
        unlocked[key] = at.Ticks();
    }
    const nlohmann::json file = {{"format", "tessivane-achievements"}, {"unlocked", unlocked}};
    if (auto failure = AtomicFile::Write(m_file, file.dump(2) + "\n")) {
        error = std::move(*failure);
        return false;
    }
    return true;
}

std::vector<AchievementState> AchievementLedger::States() const {
    std::vector<AchievementState> states;
    states.reserve(m_catalogue.size());
    for (const AchievementDefinition& definition : m_catalogue) {
        AchievementState state{definition.id, definition.title, std::nullopt};
        if (const auto found = m_unlocked.find(definition.id); found != m_unlocked.end()) {
            state.unlockedAt = found->second;
        }
        states.push_back(std::move(state));
    }
    return states;
}

} // namespace tessivane
