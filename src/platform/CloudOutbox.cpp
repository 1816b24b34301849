/*
 * Stores each pending cloud write as its own JSON file, named by the write's number, next to one
 * file that maps slots to versions. Loading scans the folder, takes the number from the file name
 * and the rest from the JSON, and returns the writes in number order. Saving goes through
 * AtomicFile and hands back its result, while removing and refusing drop any file system error.
 * The class holds just the folder path and no lock, so the disk is the state, and callers on
 * several threads must take turns themselves.
 */
#include "platform/CloudOutbox.hpp"

#include "base/Base64.hpp"
#include "engine/AtomicFile.hpp"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

namespace tessivane {

namespace fs = std::filesystem;

namespace {

constexpr const char* kVersionsFile = "versions.json";
constexpr const char* kRefusedFolder = "refused";

// Parses with exceptions off, so malformed text gives a discarded value, which is not an object. A
// missing file, broken JSON and a top-level array therefore all end as nothing.
std::optional<nlohmann::json> ReadJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (!json.is_object()) {
        return std::nullopt;
    }
    return json;
}

// The id comes from the caller because ToJson does not store it. at() throws when a key is missing
// or, with get, has the wrong type, and the catch then gives up the whole write, so a half-filled
// one never gets out.
std::optional<CloudWrite> FromJson(std::uint64_t id, const nlohmann::json& json) {
    try {
        CloudWrite write;
        write.id = id;
        write.slot = json.at("slot").get<std::string>();
        write.writeId = json.at("writeId").get<std::string>();
        write.description = json.at("description").get<std::string>();
        write.playedTimeTicks = json.at("playedTimeTicks").get<std::int64_t>();
        write.record = Base64::Decode(json.at("record").get<std::string>());
        write.cover = Base64::Decode(json.at("cover").get<std::string>());
        if (json.contains("backupPreviousAs")) {
            write.backupPreviousAs = json["backupPreviousAs"].get<std::string>();
        }
        if (json.contains("conflict")) {
            // Nothing comes back when the name or version is missing, and the write then loads as
            // one without a conflict.
            write.conflict = CloudSlotInfo::FromJson(json["conflict"]);
        }
        return write;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

nlohmann::json ToJson(const CloudWrite& write) {
    nlohmann::json json = {{"slot", write.slot},
                           {"writeId", write.writeId},
                           {"description", write.description},
                           {"playedTimeTicks", write.playedTimeTicks},
                           {"record", Base64::Encode(write.record)},
                           {"cover", Base64::Encode(write.cover)}};
    if (write.backupPreviousAs) {
        json["backupPreviousAs"] = *write.backupPreviousAs;
    }
    if (write.conflict) {
        json["conflict"] = write.conflict->ToJson();
    }
    return json;
}

} // namespace

CloudOutbox::CloudOutbox(fs::path folder) : m_folder(std::move(folder)) {}

fs::path CloudOutbox::File(std::uint64_t id) const {
    return m_folder / (std::to_string(id) + ".json");
}

std::vector<CloudWrite> CloudOutbox::Load() const {
    std::vector<CloudWrite> writes;
    std::error_code error;
    // With the error code overload, a folder that does not exist yet gives an empty loop instead
    // of an exception.
    for (const auto& entry : fs::directory_iterator(m_folder, error)) {
        const std::string stem = entry.path().stem().string();
        std::uint64_t id = 0;
        const auto [end, failed] = std::from_chars(stem.data(), stem.data() + stem.size(), id);
        // The whole stem must be a number that fits: "12.json" gives 12, while "versions.json" and
        // "12a.json" are passed over, as is the refused folder, which has no extension.
        if (entry.path().extension() != ".json" || failed != std::errc() ||
            end != stem.data() + stem.size()) {
            continue;
        }
        if (const auto json = ReadJson(entry.path())) {
            if (auto write = FromJson(id, *json)) {
                writes.push_back(std::move(*write));
            }
        }
    }
    // Directory order is unspecified. Comparing numbers puts 9 before 10, which sorting the names
    // as text would not.
    std::sort(writes.begin(), writes.end(),
              [](const CloudWrite& a, const CloudWrite& b) { return a.id < b.id; });
    return writes;
}

std::optional<std::string> CloudOutbox::Keep(const CloudWrite& write) const {
    std::error_code error;
    fs::create_directories(m_folder, error);
    // A write kept again under the same id replaces its earlier file.
    return AtomicFile::Write(File(write.id), ToJson(write).dump());
}

void CloudOutbox::Remove(std::uint64_t id) const {
    std::error_code error;
    fs::remove(File(id), error);
}

// The file keeps its name in the subfolder. Load does not descend into folders, so a refused write
// is not picked up again at the next start.
void CloudOutbox::Refuse(std::uint64_t id) const {
    std::error_code error;
    fs::create_directories(m_folder / kRefusedFolder, error);
    fs::rename(File(id), m_folder / kRefusedFolder / File(id).filename(), error);
}

std::map<std::string, std::int64_t> CloudOutbox::LoadVersions() const {
    std::map<std::string, std::int64_t> versions;
    if (const auto json = ReadJson(m_folder / kVersionsFile)) {
        for (const auto& [slot, version] : json->items()) {
            if (version.is_number_integer()) {
                versions[slot] = version.get<std::int64_t>();
            }
        }
    }
    return versions;
}

std::optional<std::string>
CloudOutbox::KeepVersions(const std::map<std::string, std::int64_t>& versions) const {
    std::error_code error;
    fs::create_directories(m_folder, error);
    // The map replaces the whole file, so a slot left out of it is forgotten on disk too.
    return AtomicFile::Write(m_folder / kVersionsFile, nlohmann::json(versions).dump());
}

} // namespace tessivane
