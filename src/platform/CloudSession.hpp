#pragma once

// CloudSession: this device's sign-in to a saved-games server -- the
// server's address, the account, the device's name and the session token
// -- kept in one file of the data folder (DATA/cloud-session.json) that
// only its owner may read, written whole or not at all. The token is a
// secret: it is never logged.

#include <filesystem>
#include <optional>
#include <string>

namespace tessivane {

struct CloudSession {
    static constexpr const char* kFileName = "cloud-session.json";

    std::string url;
    std::string account;
    std::string device;
    std::string token;

    // The session kept in `file`, or nothing when there is none or it cannot be read.
    static std::optional<CloudSession> Load(const std::filesystem::path& file);
    // Writes the session (mode 0600); returns why not, or nothing.
    std::optional<std::string> Save(const std::filesystem::path& file) const;
    static void Forget(const std::filesystem::path& file);
};

} // namespace tessivane
