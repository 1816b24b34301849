#include "state/save/SaveRecordRepairs.hpp"

#include <utility>

namespace tessivane {

void SaveRecordRepairs::Add(std::string field, std::string found, std::string now) {
    m_repairs.push_back({std::move(field), std::move(found), std::move(now)});
}

std::string SaveRecordRepairs::Describe(const Repair& repair) {
    return repair.field + ": " + repair.found + " is out of range, repaired to " + repair.now;
}

} // namespace tessivane
