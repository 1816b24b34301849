#pragma once

// SaveRecordRepairs: the values of one loaded record that were outside the
// range the game runs on, each with what it was and what it was set to.
// One entry per field; the rest of the record is kept as it was.

#include <string>
#include <string_view>
#include <vector>

namespace tessivane {

class SaveRecordRepairs {
public:
    struct Repair {
        std::string field; // "GameInformation.PlayerAvatar", "…missionList[2].tierIndex"
        std::string found; // the value as stored
        std::string now;   // the value installed instead
        std::string note;  // or, for a repair of many values, what was done
    };

    void Add(std::string field, std::string found, std::string now);
    // A repair described in words ("slot 1 cleared (unknown kind 42)").
    void AddNote(std::string field, std::string note);

    const std::vector<Repair>& All() const { return m_repairs; }
    bool Empty() const { return m_repairs.empty(); }
    // "GameInformation.PlayerAvatar: -3 is out of range, repaired to 0", or
    // the field and its note.
    static std::string Describe(const Repair& repair);

private:
    std::vector<Repair> m_repairs;
};

} // namespace tessivane
