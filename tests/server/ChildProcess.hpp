#pragma once

// ChildProcess: runs a program of the tests (initdb, pg_ctl, the server)
// from an argument list -- no shell between, so no argument is ever read as
// a command -- with its output going to a file.

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tessivane::test {

class ChildProcess {
public:
    ChildProcess() = delete;

    // Starts `args` (args[0] is a path); output and errors go to `log`.
    static pid_t Start(const std::vector<std::string>& args, const std::filesystem::path& log);
    // Waits for the child; its exit status, or 128 + the signal that ended it.
    static int Wait(pid_t child);
    // Start, then Wait.
    static int Run(const std::vector<std::string>& args, const std::filesystem::path& log);
    // A TCP port of 127.0.0.1 that nothing listens on now.
    static int FreePort();
};

} // namespace tessivane::test
