/*
 * Reads and writes the sign-in as a small JSON file with a format marker. Loading gives either a
 * complete session or nothing, so callers need not check for missing fields. Saving builds a
 * private temporary file beside the target, flushes it and renames it over the old one, so a
 * failure before the rename leaves the previous session as it was.
 */
#include "platform/CloudSession.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace tessivane {

namespace {

constexpr const char* kFormat = "tessivane-cloud-session";

} // namespace

std::optional<CloudSession> CloudSession::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object() || json.value("format", "") != kFormat) {
        return std::nullopt;
    }
    CloudSession session;
    // Pairs each key with the member it fills. All four must be present as strings, or the file
    // counts as no session.
    for (auto [key, field] :
         {std::pair{"url", &session.url}, std::pair{"account", &session.account},
          std::pair{"device", &session.device}, std::pair{"token", &session.token}}) {
        const auto found = json.find(key);
        if (found == json.end() || !found->is_string()) {
            return std::nullopt;
        }
        *field = found->get<std::string>();
    }
    // An empty account or device name still loads, but a session without a server or token does
    // not.
    if (session.url.empty() || session.token.empty()) {
        return std::nullopt;
    }
    return session;
}

std::optional<std::string> CloudSession::Save(const std::filesystem::path& file) const {
    const nlohmann::json json = {{"format", kFormat},
                                 {"url", url},
                                 {"account", account},
                                 {"device", device},
                                 {"token", token}};
    const std::string text = json.dump(2) + "\n";
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    // Made private before the secret is in it, then put in place whole.
    const std::filesystem::path temporary = file.string() + ".new";
    // A leftover from an interrupted save would make the O_EXCL open below fail.
    std::filesystem::remove(temporary, error);
    const int out = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        return std::string("cannot write ") + temporary.string() + ": " + std::strerror(errno);
    }
    // A short write counts as a failure. The fsync comes before the rename so that the final name
    // does not point at contents that have not reached the disk.
    const bool written =
        write(out, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
        fsync(out) == 0;
    close(out);
    if (!written) {
        std::filesystem::remove(temporary, error);
        return "cannot write " + temporary.string();
    }
    // Both paths share a folder, so this replaces the old file in one step.
    std::filesystem::rename(temporary, file, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return "cannot put " + file.string() + " in place";
    }
    return std::nullopt;
}

void CloudSession::Forget(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(file, error);
}

} // namespace tessivane
