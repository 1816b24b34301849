#pragma once

// CloudOutbox: the cloud saves not yet on the server, one file each in a
// folder of the data folder (DATA/cloud-outbox/N.json, written whole or not
// at all), and the slot versions this device's game is based on
// (DATA/cloud-outbox/versions.json). A save stays until the server has
// stored it, so a closed game, a lost network or a stopped server loses
// nothing; a write the server refuses for good (a record it cannot read,
// a full quota) moves to DATA/cloud-outbox/refused/, kept.

#include "platform/CloudWrite.hpp"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tessivane {

class CloudOutbox {
public:
    explicit CloudOutbox(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return m_folder; }

    // The writes kept, oldest first; files that cannot be read are left in place.
    std::vector<CloudWrite> Load() const;
    std::optional<std::string> Keep(const CloudWrite& write) const;
    void Remove(std::uint64_t id) const;
    void Refuse(std::uint64_t id) const;

    std::map<std::string, std::int64_t> LoadVersions() const;
    std::optional<std::string>
    KeepVersions(const std::map<std::string, std::int64_t>& versions) const;

private:
    std::filesystem::path File(std::uint64_t id) const;

    std::filesystem::path m_folder;
};

} // namespace tessivane
