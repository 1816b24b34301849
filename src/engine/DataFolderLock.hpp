#pragma once

// DataFolderLock: one writer per data folder. The game holds an exclusive
// lock on the file "tessivane.lock" in its data folder for the whole run, and
// the save tool's commands that change the store hold it while they do, so
// that two writers never save over each other.
//
// The lock is the kernel's (flock): it goes with the process, so a game that
// crashed or was killed leaves a lock file that blocks nothing. The file
// holds the holder's process id and kind, for messages only; nothing is
// decided on it.
//
// A second start can ask a running game to show itself: it leaves the file
// "tessivane.show" in the folder, which a game with a window looks for now
// and then, removes, and answers by raising its window.

#include <filesystem>
#include <optional>
#include <string>

namespace tessivane {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "tessivane.lock";
    static constexpr const char* kShowRequestName = "tessivane.show";

    // Who takes the lock, as the file tells a second start.
    enum class Holder { Window, Headless, Tool };

    struct Refusal {
        bool busy = false;  // another process holds the lock; else the file cannot be made
        std::string holder; // busy: the holder's own line ("process 12 (window)"), if known
        std::string error;  // not busy: why the lock file cannot be opened
    };

    // The lock of `folder` (which must exist), or why not.
    static std::optional<DataFolderLock> Take(const std::filesystem::path& folder, Holder holder,
                                              Refusal& refusal);

    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    // Releases the lock; the file stays (removing it could race a new holder).
    ~DataFolderLock();

    // --- showing the running game
    // Asks the game holding `folder`'s lock to show itself; false when the
    // request cannot be left.
    static bool AskToShow(const std::filesystem::path& folder);
    // Whether the request is still there (not taken by a game).
    static bool ShowRequestPending(const std::filesystem::path& folder);
    // Withdraws a request nobody took.
    static void WithdrawShowRequest(const std::filesystem::path& folder);
    // For the holder: true once for each request left since, which it removes.
    bool TakeShowRequest() const;

private:
    DataFolderLock(int fd, std::filesystem::path folder) : m_fd(fd), m_folder(std::move(folder)) {}

    int m_fd = -1;
    std::filesystem::path m_folder;
};

} // namespace tessivane
