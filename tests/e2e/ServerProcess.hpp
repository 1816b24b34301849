#pragma once

// ServerProcess: the real `tessivane-server` executable on a free port of
// 127.0.0.1 with its SQLite file in a folder of the test, started, stopped
// (SIGTERM, as a deployment stops it) and started again on the same file
// and port; and an HTTP client of it for looking at what it stores.

#include <filesystem>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/types.h>

namespace tessivane::e2e {

class ServerProcess {
public:
    explicit ServerProcess(std::filesystem::path folder);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;
    ServerProcess(ServerProcess&&) = delete;
    ServerProcess& operator=(ServerProcess&&) = delete;

    void Start();
    void Stop();
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    // GET `path` with the session token of a device's data folder; the JSON answer.
    nlohmann::json Get(const std::string& path, const std::filesystem::path& dataFolder) const;

private:
    std::filesystem::path m_folder;
    int m_port = 0;
    pid_t m_child = -1;
};

} // namespace tessivane::e2e
