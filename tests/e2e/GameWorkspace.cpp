/*
 * Runs the game's executable as a child process inside a temporary folder and hands back its exit
 * code, output and resource use. The play helpers write a numbered script file into that folder
 * and the save helpers pass files to the `save` subcommands, while `Start` forks the process and
 * `Finish` waits for it. The two are tied by a map from process id to output files, so `Finish`
 * takes a child that this same object started. Settings such as the cloud folder, the size limit
 * and the read-only folder are read at each start and so affect only later runs.
 */
#include "e2e/GameWorkspace.hpp"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sched.h>
#include <sstream>
#include <stdexcept>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tessivane::e2e {

namespace {

const std::filesystem::path kBinary = TESSIVANE_BINARY;
const std::filesystem::path kScripts = TESSIVANE_E2E_SCRIPTS;

std::string Substitute(std::string text, const GameWorkspace::Substitutions& substitutions) {
    for (const auto& [key, value] : substitutions) {
        const std::string marker = "@" + key + "@";
        // The search resumes behind the inserted value, so a value that holds its own marker
        // cannot loop forever. With SLOT set to "2", "load @SLOT@" has its marker at 5, becomes
        // "load 2", and the search goes on from 6.
        for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
            text.replace(at, marker.size(), value);
            at += value.size();
        }
    }
    // Any '@' left counts as an unfilled marker, so neither a script nor a substituted value may
    // contain a literal one. The message quotes at most 20 characters from there.
    if (const auto left = text.find('@'); left != std::string::npos) {
        throw std::logic_error("a script still holds a marker: " + text.substr(left, 20));
    }
    return text;
}

void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // A failed open leaves the stream failed too, so this one check covers both opening and
    // writing.
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

} // namespace

GameWorkspace::GameWorkspace() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tessivane-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder: " +
                                 std::string(std::strerror(errno)));
    }
    // `mkdtemp` has replaced the X's in place, so `pattern` now holds the real path.
    m_folder = pattern;
}

GameWorkspace::~GameWorkspace() {
    if (m_keep || ::testing::Test::HasFailure()) {
        std::cerr << "kept the workspace " << m_folder.string() << '\n';
        return;
    }
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::string GameWorkspace::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string GameWorkspace::ReadScript(const std::string& name) {
    return ReadFile(kScripts / (name + ".txt"));
}

GameWorkspace::Result GameWorkspace::Run(const std::vector<std::string>& args) const {
    return Finish(Start(args));
}

pid_t GameWorkspace::Start(const std::vector<std::string>& args) const {
    const std::string tag = std::to_string(++m_runs);
    const std::filesystem::path outFile = m_folder / ("run-" + tag + ".out");
    const std::filesystem::path errFile = m_folder / ("run-" + tag + ".err");

    // Everything the child needs is made before fork: after it only
    // async-signal-safe calls.
    std::vector<std::string> argv = {kBinary.string(), "--data-dir", dataFolder().string()};
    if (!m_cloudFolder.empty()) {
        argv.insert(argv.end(), {"--cloud-dir", m_cloudFolder.string()});
    }
    argv.insert(argv.end(), args.begin(), args.end());
    // The pointers refer into the strings of `argv`, so they are taken only once it is complete: a
    // later insertion could move the strings. `execv` needs the closing null.
    std::vector<char*> pointers;
    for (std::string& arg : argv) {
        pointers.push_back(arg.data());
    }
    pointers.push_back(nullptr);
    const std::string folder = m_folder.string();
    const std::string readOnly = m_readOnlyMount.string();
    const std::string outPath = outFile.string();
    const std::string errPath = errFile.string();
    // Soft and hard limit are the same. The child applies them to itself, so the test process
    // stays unlimited, and both the limit and the ignored signal survive `execv`.
    const rlimit fileSize{m_fileSizeLimit, m_fileSizeLimit};
    const bool limitFileSize = m_fileSizeLimit != 0;

    const pid_t child = fork();
    if (child < 0) {
        throw std::runtime_error("fork failed");
    }
    if (child == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int in = open("/dev/null", O_RDONLY);
        if (out < 0 || err < 0 || in < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0 ||
            dup2(in, 0) < 0 || chdir(folder.c_str()) != 0) {
            _exit(126);
        }
        // Past the limit a write fails with EFBIG rather than a signal.
        if (limitFileSize &&
            (signal(SIGXFSZ, SIG_IGN) == SIG_ERR || setrlimit(RLIMIT_FSIZE, &fileSize) != 0)) {
            _exit(126);
        }
        // The order matters: a new mount namespace first, then private propagation so that nothing
        // below reaches the parent's mounts. Binding the folder onto itself makes it a mount
        // point, which the last call can then remount read-only.
        if (!readOnly.empty() &&
            (unshare(CLONE_NEWNS) != 0 ||
             mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
             mount(readOnly.c_str(), readOnly.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
             mount(nullptr, readOnly.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
                 0)) {
            _exit(kNoReadOnlyMount);
        }
        execv(pointers[0], pointers.data());
        _exit(127);
    }
    // Only the parent gets here, since each path through the child ends in `execv` or `_exit`.
    m_outputs[child] = {outFile, errFile};
    return child;
}

GameWorkspace::Result GameWorkspace::Finish(pid_t child) const {
    // The paths are copied out before the entry is erased. A child can be finished once; a second
    // call, or an unknown id, makes `at` throw.
    const auto [outFile, errFile] = m_outputs.at(child);
    m_outputs.erase(child);
    int status = 0;
    rusage usage{};
    // A signal that interrupts the wait is no failure, so the wait is repeated.
    while (wait4(child, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            throw std::runtime_error("wait4 failed");
        }
    }
    Result result;
    // A run ended by a signal reports 128 plus its number, as shells do: SIGKILL, 9, gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    result.peakKilobytes = usage.ru_maxrss;
    result.out = ReadFile(outFile);
    result.err = ReadFile(errFile);
    return result;
}

void GameWorkspace::MakeReadOnly(const std::filesystem::path& folder) {
    // This replaces the whole mode, so group and others lose their access as well.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_exec);
    if (geteuid() == 0) {
        m_readOnlyMount = folder;
    }
}

GameWorkspace::Result GameWorkspace::Tessivane(const std::vector<std::string>& args) const {
    return Run(args);
}

GameWorkspace::Result GameWorkspace::Play(std::initializer_list<std::string> scripts,
                                          const Substitutions& substitutions,
                                          const std::vector<std::string>& extraArgs) const {
    std::string text;
    for (const std::string& name : scripts) {
        text += ReadScript(name);
        // Without the newline, the last command of one script would run into the first of the
        // next.
        if (!text.empty() && text.back() != '\n') {
            text += '\n';
        }
    }
    // The counter is shared with `StartText`, so no script overwrites an earlier one. The bare
    // name is enough because the child changes into the workspace folder before it starts the
    // game.
    const std::string scriptName = "script-" + std::to_string(++m_scripts) + ".txt";
    WriteFile(File(scriptName), Substitute(text, substitutions));
    std::vector<std::string> args = {"play", "--headless", "--script", scriptName};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return Run(args);
}

GameWorkspace::Result GameWorkspace::PlayText(const std::string& script,
                                              const std::vector<std::string>& extraArgs) const {
    return Finish(StartText(script, extraArgs));
}

pid_t GameWorkspace::StartText(const std::string& script,
                               const std::vector<std::string>& extraArgs) const {
    const std::string scriptName = "script-" + std::to_string(++m_scripts) + ".txt";
    // The text is written as given, with no substitution, so an '@' is allowed here.
    WriteFile(File(scriptName), script);
    std::vector<std::string> args = {"play", "--headless", "--script", scriptName};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    return Start(args);
}

nlohmann::json GameWorkspace::State(const std::string& file) const {
    return nlohmann::json::parse(ReadFile(File(file)));
}

nlohmann::json GameWorkspace::StoredState() const {
    const Result shown = Run({"save", "show"});
    if (shown.exitCode != 0) {
        // The failure is recorded without ending the test, and the caller goes on with a null
        // document.
        ADD_FAILURE() << "save show exited " << shown.exitCode << ": " << shown.err;
        return nlohmann::json();
    }
    return nlohmann::json::parse(shown.out);
}

std::string GameWorkspace::StoredRecord() const {
    const Result exported = Run({"save", "export", "-"});
    return exported.exitCode == 0 ? exported.out : std::string();
}

void GameWorkspace::Store(const nlohmann::json& state) const {
    WriteFile(File("stored.json"), state.dump(2));
    const Result encoded = Run({"save", "encode", "stored.json"});
    // A failed assertion leaves only this function; the calling test continues unless it checks
    // for the failure itself.
    ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
    WriteFile(File("stored.txt"), encoded.out);
    const Result imported = Run({"save", "import", "stored.txt"});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
}

void GameWorkspace::StoreText(const std::string& text) const {
    const std::filesystem::path file = dataFolder() / "settings.json";
    // The settings file must already exist, since `ReadFile` throws otherwise.
    nlohmann::json settings = nlohmann::json::parse(ReadFile(file));
    // The text goes in between the rest of the document, so that a large
    // one is not copied about; Base64 needs no escaping in JSON.
    const std::string marker = "@record@";
    settings["values"]["TessivaneProgress"] = marker;
    const std::string document = settings.dump(1);
    const auto at = document.find(marker);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // The quotes around the marker are already in `document`, so `text` lands inside a JSON
    // string.
    out << document.substr(0, at) << text << document.substr(at + marker.size());
    if (!out) {
        throw std::runtime_error("cannot write " + file.string());
    }
}

} // namespace tessivane::e2e
