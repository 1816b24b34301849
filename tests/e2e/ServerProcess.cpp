/*
 * Runs the server as a child process and talks to it over HTTP on the loopback address. The
 * constructor picks a port and starts the child; Start returns only once the health request
 * answers 200, and Stop returns only once the child has ended. Folder and port stay fixed for the
 * object's life, so Stop followed by Start brings the server back at the same url with the same
 * store.
 */
#include "e2e/ServerProcess.hpp"

#include <arpa/inet.h>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tessivane::e2e {

namespace {

const std::filesystem::path kServerBinary = TESSIVANE_SERVER_BINARY;

int FreePort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    // The address has port 0, so the system picks an unused port on bind and getsockname reads
    // back which one.
    const bool bound = probe >= 0 &&
                       bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (probe >= 0) {
        close(probe);
    }
    if (!bound) {
        throw std::runtime_error("no free port on 127.0.0.1");
    }
    return ntohs(address.sin_port);
}

} // namespace

ServerProcess::ServerProcess(std::filesystem::path folder)
    : m_folder(std::move(folder)), m_port(FreePort()) {
    std::filesystem::create_directories(m_folder);
    Start();
}

ServerProcess::~ServerProcess() {
    Stop();
}

void ServerProcess::Start() {
    std::vector<std::string> args = {kServerBinary.string(),
                                     "--host",
                                     "127.0.0.1",
                                     "--port",
                                     std::to_string(m_port),
                                     "--store",
                                     "sqlite:" + (m_folder / "saves.db").string()};
    // execv wants a null-terminated array of char pointers. These point into the strings of args,
    // which must not change from here on.
    std::vector<char*> pointers;
    for (std::string& arg : args) {
        pointers.push_back(arg.data());
    }
    pointers.push_back(nullptr);
    const std::string log = (m_folder / "server.log").string();
    m_child = fork();
    if (m_child == 0) {
        // Append mode keeps the output of earlier starts when the server is started again.
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out < 0 || dup2(out, 1) < 0 || dup2(out, 2) < 0) {
            _exit(126);
        }
        execv(pointers[0], pointers.data());
        // Reached only if execv failed. _exit ends the child without running the test program's
        // own exit handlers.
        _exit(127);
    }
    httplib::Client client("127.0.0.1", m_port);
    // The pauses add up to 200 * 50 ms, or 10 seconds, before giving up.
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (const auto health = client.Get("/v1/health"); health && health->status == 200) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    throw std::runtime_error("the server did not start; see " + log);
}

void ServerProcess::Stop() {
    // Makes a second Stop harmless, and keeps kill from getting -1, which would signal every
    // process it may reach.
    if (m_child <= 0) {
        return;
    }
    kill(m_child, SIGTERM);
    int status = 0;
    // Waiting reaps the child and ensures it has let go of port and database before a new Start.
    waitpid(m_child, &status, 0);
    m_child = -1;
}

nlohmann::json ServerProcess::Get(const std::string& path,
                                  const std::filesystem::path& dataFolder) const {
    std::ifstream in(dataFolder / "cloud-session.json");
    const nlohmann::json session = nlohmann::json::parse(in, nullptr, false);
    httplib::Client client("127.0.0.1", m_port);
    const httplib::Headers auth = {
        {"Authorization", "Bearer " + session.value("token", std::string())}};
    const auto reply = client.Get(path.c_str(), auth);
    if (!reply) {
        return nlohmann::json();
    }
    nlohmann::json body = nlohmann::json::parse(reply->body, nullptr, false);
    // The HTTP status is put beside the answer's own members; without any reply the result is a
    // null value.
    body["status"] = reply->status;
    return body;
}

} // namespace tessivane::e2e
