#pragma once

// GameWorkspace: a fresh temporary folder in which the real `tessivane`
// executable runs as a player would run it: its own data folder (settings
// store, save, log), the scripts of a headless run, and the files the run
// writes (state JSON, screenshots). The folder is removed afterwards unless
// the test failed, so that a failure can be looked at.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace tessivane::e2e {

class GameWorkspace {
public:
    struct Result {
        int exitCode = -1;
        std::string out;
        std::string err;
        // What the kernel counted for the run: processor time (user and
        // system, all its threads) and the peak resident memory. A child
        // starts with its parent's resident size counted, so the peak is
        // only the run's own while the test process is the smaller.
        double cpuSeconds = 0;
        long peakKilobytes = 0;
    };
    // Text put into a script for each @KEY@ it holds.
    using Substitutions = std::map<std::string, std::string>;

    GameWorkspace();
    GameWorkspace(const GameWorkspace&) = delete;
    GameWorkspace& operator=(const GameWorkspace&) = delete;
    GameWorkspace(GameWorkspace&&) = delete;
    GameWorkspace& operator=(GameWorkspace&&) = delete;
    ~GameWorkspace();

    const std::filesystem::path& folder() const noexcept { return m_folder; }
    std::filesystem::path dataFolder() const { return m_folder / "data"; }
    std::filesystem::path File(const std::string& name) const { return m_folder / name; }

    // `tessivane --data-dir DATA args...`, run in the workspace folder.
    Result Tessivane(const std::vector<std::string>& args) const;
    // A headless run of the scripts tests/e2e/scripts/NAME.txt, one after
    // the other as one script.
    Result Play(std::initializer_list<std::string> scripts, const Substitutions& substitutions = {},
                const std::vector<std::string>& extraArgs = {}) const;
    // A headless run of a script given as text.
    Result PlayText(const std::string& script,
                    const std::vector<std::string>& extraArgs = {}) const;
    // The same run started and left running: its process id, for signals,
    // and Finish to wait for it and read what it wrote.
    pid_t StartText(const std::string& script,
                    const std::vector<std::string>& extraArgs = {}) const;
    // `tessivane --data-dir DATA args...` started and left running.
    pid_t Start(const std::vector<std::string>& args) const;
    Result Finish(pid_t child) const;

    // A `state` file the run wrote.
    nlohmann::json State(const std::string& file) const;
    // What the save tool reads from the store (`save show`); fails the test
    // when nothing readable is stored.
    nlohmann::json StoredState() const;
    // The stored record's Base64 text (`save export`), empty when none.
    std::string StoredRecord() const;
    // Puts `state` into the store through the save tool (encode, import).
    void Store(const nlohmann::json& state) const;
    // Puts `text` into the store as the current record as it is, past the
    // save tool's checks, as a damaged disk or another program leaves it.
    void StoreText(const std::string& text) const;

    // Every later run keeps its cloud save slots in `folder` (--cloud-dir).
    void UseCloudFolder(std::filesystem::path folder) { m_cloudFolder = std::move(folder); }
    // Every later run finds `folder` read-only: its permissions, and for a
    // root user (whom they do not stop) a read-only mount of it in the
    // run's own mount namespace. A run that cannot have that mount exits
    // with kNoReadOnlyMount before the game starts.
    void MakeReadOnly(const std::filesystem::path& folder);
    static constexpr int kNoReadOnlyMount = 125;

    // Every later run may write files of at most `bytes` bytes (0: any
    // size), as a full disk would refuse more: a write past it fails
    // instead of stopping the run, whatever rights the tests run with.
    void LimitFileSize(std::uintmax_t bytes) noexcept { m_fileSizeLimit = bytes; }

    // Keeps the folder after the test.
    void Keep() noexcept { m_keep = true; }

    static std::string ReadScript(const std::string& name);
    static std::string ReadFile(const std::filesystem::path& file);

private:
    Result Run(const std::vector<std::string>& args) const;

    std::filesystem::path m_folder;
    std::filesystem::path m_cloudFolder;
    std::uintmax_t m_fileSizeLimit = 0;
    std::filesystem::path m_readOnlyMount; // made read-only in each run's mount namespace
    bool m_keep = false;
    mutable int m_runs = 0;    // names each run's output files
    mutable int m_scripts = 0; // names each script written
    // The output files of each started run, until it is finished.
    mutable std::map<pid_t, std::pair<std::filesystem::path, std::filesystem::path>> m_outputs;
};

} // namespace tessivane::e2e
