#include "server/PostgresInstance.hpp"

#include "server/ChildProcess.hpp"

#include <fstream>
#include <pqxx/pqxx>
#include <pwd.h>
#include <random>
#include <stdexcept>
#include <unistd.h>

namespace tessivane::test {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUser = "tessivane";

std::string RandomHex(std::size_t bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::random_device device;
    std::string hex;
    for (std::size_t i = 0; i < bytes; ++i) {
        const unsigned byte = device() & 0xffU;
        hex += kDigits[byte >> 4U];
        hex += kDigits[byte & 0xfU];
    }
    return hex;
}

// The user the cluster runs as under root: Debian's `postgres`.
const passwd* ClusterUser() {
    if (geteuid() != 0) {
        return nullptr;
    }
    const passwd* user = getpwnam("postgres");
    if (user == nullptr) {
        throw std::runtime_error("running as root, and there is no `postgres` user to run "
                                 "PostgreSQL as (Debian's postgresql package makes it)");
    }
    return user;
}

void HandOver(const fs::path& path) {
    if (const passwd* user = ClusterUser()) {
        if (chown(path.c_str(), user->pw_uid, user->pw_gid) != 0) {
            throw std::runtime_error("cannot hand " + path.string() + " to the postgres user");
        }
    }
}

} // namespace

fs::path PostgresInstance::BinFolder() {
    fs::path newest;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", error)) {
        if (fs::exists(entry.path() / "bin" / "initdb") && entry.path() > newest) {
            newest = entry.path();
        }
    }
    if (newest.empty()) {
        throw std::runtime_error("no PostgreSQL under /usr/lib/postgresql (Debian's postgresql)");
    }
    return newest / "bin";
}

int PostgresInstance::Run(const std::string& program, const std::vector<std::string>& args) const {
    std::vector<std::string> command;
    if (ClusterUser() != nullptr) {
        command = {"/usr/sbin/runuser", "-u", "postgres", "--"};
    }
    command.push_back((BinFolder() / program).string());
    command.insert(command.end(), args.begin(), args.end());
    const fs::path log = m_folder / "commands.log";
    return ChildProcess::Run(command, log);
}

PostgresInstance::PostgresInstance(bool durable) : m_password(RandomHex(16)) {
    std::string pattern = (fs::temp_directory_path() / "tessivane-pg-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    m_folder = pattern;
    HandOver(m_folder);
    const fs::path passwordFile = m_folder / "password";
    {
        std::ofstream out(passwordFile);
        out << m_password << "\n";
    }
    fs::permissions(passwordFile, fs::perms::owner_read | fs::perms::owner_write);
    HandOver(passwordFile);
    // A file in the folder, so that the postgres user can append to it.
    std::ofstream(m_folder / "commands.log").close();
    HandOver(m_folder / "commands.log");

    const fs::path data = m_folder / "data";
    if (Run("initdb", {"-D", data.string(), "-U", kUser, "--pwfile", passwordFile.string(), "-A",
                       "scram-sha-256", "-E", "UTF8", "--no-sync"}) != 0) {
        throw std::runtime_error("initdb failed:\n" + Log());
    }
    m_port = ChildProcess::FreePort();
    std::string serverOptions =
        "-p " + std::to_string(m_port) + " -c listen_addresses=127.0.0.1 -k " + m_folder.string();
    if (!durable) {
        serverOptions += " -c fsync=off -c full_page_writes=off";
    }
    if (Run("pg_ctl", {"-D", data.string(), "-l", (m_folder / "server.log").string(), "-w", "-t",
                       "60", "-o", serverOptions, "start"}) != 0) {
        throw std::runtime_error("pg_ctl start failed:\n" + Log());
    }
    m_started = true;
    m_url = "postgresql://" + std::string(kUser) + ":" + m_password +
            "@127.0.0.1:" + std::to_string(m_port) + "/postgres";
}

PostgresInstance::~PostgresInstance() {
    if (m_started) {
        Run("pg_ctl", {"-D", (m_folder / "data").string(), "-m", "immediate", "-w", "stop"});
    }
    std::error_code error;
    fs::remove_all(m_folder, error);
}

std::string PostgresInstance::NewDatabase(const std::string& name) const {
    pqxx::connection connection(m_url);
    pqxx::nontransaction work(connection);
    work.exec("CREATE DATABASE " + work.quote_name(name));
    std::string url = m_url;
    url.replace(url.rfind('/') + 1, std::string::npos, name);
    return url;
}

std::string PostgresInstance::Log() const {
    std::string text;
    for (const char* file : {"commands.log", "server.log"}) {
        std::ifstream in(m_folder / file);
        text += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return text;
}

} // namespace tessivane::test
