/*
 * Keeps the settings in a map in memory and moves them to and from one JSON file. The constructor
 * loads the file; lookups and edits then touch only the map, and edits mark it dirty until Save
 * succeeds. The destructor makes a last attempt to save a dirty store. Load tests the file step by
 * step and hands a rejected one to KeepAside, whose outcome decides whether Save may write to that
 * path later.
 */
#include "engine/FileSettingsStore.hpp"

#include "base/WallClock.hpp"
#include "engine/AtomicFile.hpp"
#include "engine/Debug.hpp"

#include <fstream>
#include <iomanip>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace tessivane {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFormat = "tessivane-settings";
constexpr int kVersion = 1;

// Uses digits and one dash, which suit a file name, and fixed widths, so that names sort by time.
std::string Timestamp() {
    const DateTime now = WallClock::Now();
    std::ostringstream text;
    text << std::setfill('0') << std::setw(4) << now.Year() << std::setw(2) << now.Month()
         << std::setw(2) << now.Day() << '-' << std::setw(2) << now.Hour() << std::setw(2)
         << now.Minute() << std::setw(2) << now.Second();
    return text.str();
}

// Opens at the end so that tellg gives the size, then rewinds and reads it in one go. An empty
// file gives an empty string, not nullopt, and Load then rejects it as invalid JSON.
std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    const std::streamoff size = in.tellg();
    if (size < 0) {
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(size), '\0');
    in.seekg(0);
    if (!in.read(text.data(), size)) {
        return std::nullopt;
    }
    return text;
}

} // namespace

FileSettingsStore::FileSettingsStore(fs::path file, Access access)
    : m_file(std::move(file)), m_access(access) {
    Load();
}

fs::path FileSettingsStore::FileIn(const fs::path& folder) {
    return folder / kFileName;
}

FileSettingsStore::~FileSettingsStore() {
    // A store opened read-only but edited in memory also gets here; Save then logs the refusal and
    // writes nothing.
    if (m_dirty) {
        static_cast<void>(Save()); // a failure is logged; nobody is left to tell
    }
}

bool FileSettingsStore::HasKey(std::string_view key) const {
    return m_values.contains(key);
}

std::optional<std::string> FileSettingsStore::Find(std::string_view key) const {
    // The map's std::less<> compares a string_view directly, so no temporary string is built for
    // the lookup.
    const auto found = m_values.find(key);
    if (found == m_values.end()) {
        return std::nullopt;
    }
    return found->second;
}

// Marks the store dirty even when the new value equals the old one.
void FileSettingsStore::SetString(std::string_view key, std::string_view value) {
    m_values.insert_or_assign(std::string(key), std::string(value));
    m_dirty = true;
}

// Deleting an absent key leaves the store clean, so it causes no write on destruction.
void FileSettingsStore::DeleteKey(std::string_view key) {
    if (const auto found = m_values.find(key); found != m_values.end()) {
        m_values.erase(found);
        m_dirty = true;
    }
}

void FileSettingsStore::DeleteAll() {
    m_values.clear();
    m_dirty = true;
}

// --- loading -------------------------------------------------------------------

void FileSettingsStore::RemoveTemporaryFiles() const {
    // A bare file name has an empty parent path, which cannot be listed; "." stands for the
    // current folder.
    const fs::path folder = m_file.parent_path().empty() ? fs::path(".") : m_file.parent_path();
    const std::string prefix = AtomicFile::TemporaryPrefix(m_file);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so this is a "starts
        // with" test.
        if (name.rfind(prefix, 0) == 0) {
            std::error_code ignored;
            fs::remove(entry.path(), ignored);
        }
    }
}

void FileSettingsStore::Load() {
    if (m_access == Access::ReadWrite) {
        RemoveTemporaryFiles();
    }
    std::error_code error;
    if (!fs::exists(m_file, error)) {
        return;
    }
    if (!fs::is_regular_file(m_file, error)) {
        KeepAside("it is not a file");
        return;
    }
    // Tested before reading, so an oversized file is not pulled into memory. The limit itself,
    // 16777216 bytes, still passes; the shift by 20 turns it back into 16 for the message.
    if (const auto size = fs::file_size(m_file, error); !error && size > MaxFileBytes) {
        KeepAside("it is larger than " + std::to_string(MaxFileBytes >> 20U) + " MiB");
        return;
    }
    const std::optional<std::string> text = ReadWholeFile(m_file);
    if (!text) {
        KeepAside("it cannot be read");
        return;
    }

    // With exceptions turned off, a syntax error yields a discarded value, tested next.
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded()) {
        KeepAside("it is not valid JSON");
        return;
    }
    if (!root.is_object() || root.value("format", std::string()) != kFormat) {
        KeepAside("it is not a settings file of this game");
        return;
    }
    // The contains test must come first: operator[] on a const JSON object requires the key to
    // exist.
    if (!root.contains("version") || root["version"] != kVersion) {
        KeepAside("its version is not " + std::to_string(kVersion));
        return;
    }
    const auto values = root.find("values");
    if (values == root.end() || !values->is_object()) {
        KeepAside("its field 'values' is not an object");
        return;
    }
    // Values are gathered in a local map and moved over once all have passed, so a single value
    // that is not text rejects the whole file and leaves the store empty, not half filled.
    std::map<std::string, std::string, std::less<>> loaded;
    for (const auto& [key, value] : values->items()) {
        if (!value.is_string()) {
            KeepAside("the value of '" + key + "' is not a text");
            return;
        }
        loaded.emplace(key, value.get<std::string>());
    }
    m_values = std::move(loaded);
}

// The reason is recorded before the read-only exit, so damage() can report it in either mode.
// After a successful move the original path is free, and a later Save creates a new file there.
void FileSettingsStore::KeepAside(const std::string& reason) {
    m_damage = reason;
    if (m_access == Access::ReadOnly) {
        return;
    }
    fs::path aside = m_file;
    aside += ".unreadable-" + Timestamp();
    std::error_code error;
    // A rename can replace an existing file, so a free name is sought first: a second file set
    // aside within the same second gets the suffix "-2", the next "-3".
    for (int n = 2; fs::exists(aside, error); ++n) {
        aside = m_file;
        aside += ".unreadable-" + Timestamp() + "-" + std::to_string(n);
    }
    fs::rename(m_file, aside, error);
    if (error) {
        // From here on Save refuses to write, which protects the file that could not be moved.
        m_readOnly = true;
        Debug::LogError("settings file " + m_file.string() + " cannot be read (" + reason +
                        ") nor moved aside (" + error.message() +
                        "); it is left untouched and nothing will be saved");
        return;
    }
    m_keptAside = aside;
    Debug::LogWarning("settings file " + m_file.string() + " cannot be read (" + reason +
                      "); it was kept as " + aside.string() + " and the settings start empty");
}

// --- saving --------------------------------------------------------------------

std::string FileSettingsStore::Serialize() const {
    // Starts as an explicit object so that an empty store is written as {} rather than null, which
    // Load would reject.
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : m_values) {
        values[key] = value;
    }
    const nlohmann::json root = {{"format", kFormat}, {"version", kVersion}, {"values", values}};
    return root.dump(1) + "\n";
}

// Writes whether or not the store is dirty. The dirty flag is cleared only after a successful
// write, so after a failure the destructor tries again.
bool FileSettingsStore::Save() {
    if (m_access == Access::ReadOnly) {
        Debug::LogError("settings not saved: " + m_file.string() + " was opened read-only");
        return false;
    }
    if (m_readOnly) {
        Debug::LogError("settings not saved: " + m_file.string() +
                        " is an unreadable file that must not be overwritten");
        return false;
    }
    std::string contents;
    // The text is built completely before the disk is touched, so a failure here leaves the stored
    // file as it was.
    try {
        contents = Serialize();
    } catch (const nlohmann::json::exception& error) {
        // Only texts that are not UTF-8 can fail here.
        Debug::LogError(std::string("settings not saved: a key or value is not UTF-8 text (") +
                        error.what() + ")");
        return false;
    }
    if (!WriteAtomically(contents)) {
        return false;
    }
    m_dirty = false;
    return true;
}

bool FileSettingsStore::WriteAtomically(const std::string& contents) const {
    // The returned optional holds an error text; no value means success.
    if (const auto error = AtomicFile::Write(m_file, contents)) {
        Debug::LogError("settings not saved: " + *error);
        return false;
    }
    return true;
}

} // namespace tessivane
