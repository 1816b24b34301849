/*
 * Guards a data folder with a kernel lock on a file inside it, and passes show requests through a
 * second file. Take opens the lock file, tries the lock without waiting, and on success writes the
 * holder's line and returns an object that owns the descriptor. On refusal it reads that line back
 * for the message. The lock lasts as long as the descriptor stays open, so ownership moves with
 * the object and ends in its destructor.
 */
#include "engine/DataFolderLock.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace tessivane {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kMostHolderBytes = 120;

std::string_view HolderName(DataFolderLock::Holder holder) {
    switch (holder) {
    case DataFolderLock::Holder::Window:
        return "window";
    case DataFolderLock::Holder::Headless:
        return "headless";
    case DataFolderLock::Holder::Tool:
        return "save tool";
    }
    return "save tool";
}

// The holder's line, as it wrote it: "process N (kind)".
std::string ReadHolder(int fd) {
    std::array<char, kMostHolderBytes> buffer{};
    // Reads at most 119 bytes from offset 0, whatever the file position. Only the first line is
    // kept, so "process 12 (window)\n" gives "process 12 (window)".
    const ssize_t read = ::pread(fd, buffer.data(), buffer.size() - 1, 0);
    if (read <= 0) {
        return {};
    }
    std::string line(buffer.data(), static_cast<std::size_t>(read));
    line = line.substr(0, line.find('\n'));
    for (const char c : line) {
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) {
            return {}; // not a line of ours
        }
    }
    return line;
}

void WriteHolder(int fd, DataFolderLock::Holder holder) {
    const std::string line =
        "process " + std::to_string(::getpid()) + " (" + std::string(HolderName(holder)) + ")\n";
    // Emptied first, or a shorter line would leave the tail of a longer earlier one behind it.
    if (::ftruncate(fd, 0) == 0) {
        // Only a message is lost if this fails.
        static_cast<void>(::pwrite(fd, line.data(), line.size(), 0));
    }
}

} // namespace

std::optional<DataFolderLock> DataFolderLock::Take(const fs::path& folder, Holder holder,
                                                   Refusal& refusal) {
    // The file is opened without O_TRUNC, since a start that is then refused must not erase the
    // holder's line. O_CLOEXEC keeps the descriptor out of programs this process executes, which
    // would otherwise hold the lock on after it ended.
    const fs::path file = folder / kFileName;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): POSIX open is variadic.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        refusal = {false, {}, std::strerror(errno)}; // NOLINT(concurrency-mt-unsafe)
        return std::nullopt;
    }
    int locked = 0;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        // errno is examined before ReadHolder, whose own system calls could change it.
        const bool busy = errno == EWOULDBLOCK;
        refusal = {busy, busy ? ReadHolder(fd) : std::string(),
                   busy ? std::string() : std::strerror(errno)}; // NOLINT(concurrency-mt-unsafe)
        ::close(fd);
        return std::nullopt;
    }
    WriteHolder(fd, holder);
    if (holder != Holder::Tool) {
        WithdrawShowRequest(folder); // a request left for an earlier game is stale
    }
    return DataFolderLock(fd, folder);
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : m_fd(other.m_fd), m_folder(std::move(other.m_folder)) {
    // -1 marks an object that owns nothing, so the moved-from destructor does not close the
    // descriptor now held here.
    other.m_fd = -1;
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = other.m_fd;
        m_folder = std::move(other.m_folder);
        other.m_fd = -1;
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (m_fd >= 0) {
        ::close(m_fd); // closing the last descriptor releases the lock
    }
}

// The file's presence is the whole request and nothing is written to it, so several requests made
// before the game looks count as one.
bool DataFolderLock::AskToShow(const fs::path& folder) {
    const fs::path request = folder / kShowRequestName;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-vararg): POSIX open is variadic.
    const int fd = ::open(request.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

bool DataFolderLock::ShowRequestPending(const fs::path& folder) {
    std::error_code error;
    return fs::exists(folder / kShowRequestName, error);
}

void DataFolderLock::WithdrawShowRequest(const fs::path& folder) {
    std::error_code ignored;
    fs::remove(folder / kShowRequestName, ignored);
}

bool DataFolderLock::TakeShowRequest() const {
    std::error_code error;
    // remove returns true only if it deleted a file, so looking and taking are one step. A
    // moved-from object answers false and leaves the request in place.
    return m_fd >= 0 && fs::remove(m_folder / kShowRequestName, error);
}

} // namespace tessivane
