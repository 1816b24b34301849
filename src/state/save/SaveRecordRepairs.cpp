/*
 * Collects repair entries in the order they are reported and words one as a sentence, where a
 * non-empty note takes the place of the found and new values.
 */
#include "state/save/SaveRecordRepairs.hpp"

#include <utility>

namespace tessivane {

void SaveRecordRepairs::Add(std::string field, std::string found, std::string now) {
    m_repairs.push_back({std::move(field), std::move(found), std::move(now), {}});
}

// The note must not be empty, because Describe tells the two kinds of entry apart by it.
void SaveRecordRepairs::AddNote(std::string field, std::string note) {
    m_repairs.push_back({std::move(field), {}, {}, std::move(note)});
}

std::string SaveRecordRepairs::Describe(const Repair& repair) {
    if (!repair.note.empty()) {
        return repair.field + ": " + repair.note;
    }
    return repair.field + ": " + repair.found + " is out of range, repaired to " + repair.now;
}

} // namespace tessivane
