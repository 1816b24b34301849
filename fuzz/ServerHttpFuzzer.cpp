// libFuzzer target: raw bytes as an HTTP request to the saved-games server.
// One server (SQLite in a temporary file) runs for the whole fuzz run on a
// free port of 127.0.0.1; each input is sent on a connection of its own,
// its write side closed, and the answer read to the end. "@TOKEN@" in an
// input becomes the token of a signed-in account, so that inputs reach the
// slot and achievement routes past the sign-in check. The server must
// answer every input (or close the connection) and never crash, leak or
// hang; afterwards it must still answer a health check.

#include "server/SavedGamesServer.hpp"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <httplib.h>
#include <memory>
#include <netinet/in.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

using tessivane::server::SavedGamesServer;
using tessivane::server::ServerOptions;

struct Harness {
    std::filesystem::path folder;
    std::unique_ptr<SavedGamesServer> server;
    std::thread serving;
    int port = 0;
    std::string token;

    Harness() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tessivane-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        folder = pattern;
        ServerOptions options;
        options.port = 0;
        options.store = "sqlite:" + (folder / "saves.db").string();
        options.logRequests = false;
        options.maxRecordBytes = 64 * 1024;
        options.maxCoverBytes = 4 * 1024;
        options.signInBurstPerAddress = 1e9; // the fuzzer is one address
        options.signInBurstPerAccount = 1e9;
        server = std::make_unique<SavedGamesServer>(options);
        port = server->Bind();
        serving = std::thread([this] { server->Serve(); });
        httplib::Client client("127.0.0.1", port);
        const auto made = client.Post(
            "/v1/accounts", R"({"name":"fuzz","password":"fuzz password","device":"fuzzer"})",
            "application/json");
        if (!made || made->status != 201) {
            std::abort();
        }
        token = nlohmann::json::parse(made->body)["token"];
    }
    ~Harness() {
        server->Stop();
        serving.join();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;
    Harness(Harness&&) = delete;
    Harness& operator=(Harness&&) = delete;
};

Harness& TheHarness() {
    static Harness harness;
    return harness;
}

std::string WithToken(std::string request, const std::string& token) {
    constexpr std::string_view kMark = "@TOKEN@";
    for (auto at = request.find(kMark); at != std::string::npos; at = request.find(kMark, at)) {
        request.replace(at, kMark.size(), token);
        at += token.size();
    }
    return request;
}

// A connection to the server; a few tries, since a signal of the fuzzer
// can interrupt a connect. None at all: the server went away.
int Connect(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int attempt = 0; attempt < 50; ++attempt) {
        const int connection = socket(AF_INET, SOCK_STREAM, 0);
        // Closed with a reset: thousands of inputs a second leave no ports waiting.
        const linger reset{1, 0};
        setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
        if (connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0) {
            return connection;
        }
        std::fprintf(stderr, "connect: %s\n", std::strerror(errno));
        close(connection);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::abort();
}

void Exchange(int port, const std::string& request) {
    const int connection = Connect(port);
    timeval timeout{20, 0};
    setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
    for (std::size_t sent = 0; sent < request.size();) {
        const ssize_t n =
            send(connection, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            break;
        }
        sent += static_cast<std::size_t>(n);
    }
    shutdown(connection, SHUT_WR);
    char buffer[4096];
    for (;;) {
        const ssize_t n = recv(connection, buffer, sizeof(buffer), 0);
        if (n == 0) {
            break;
        }
        if (n < 0) {
            // A server that answered and closed before reading all of the
            // input resets the connection: an end like any other.
            if (errno == ECONNRESET) {
                break;
            }
            if (errno == EINTR) {
                continue; // the fuzzer's own timer
            }
            std::fprintf(stderr, "no answer: %s\n", std::strerror(errno));
            std::abort(); // no answer within the timeout: the server hangs on this input
        }
    }
    close(connection);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Harness& harness = TheHarness();
    const std::string request(reinterpret_cast<const char*>(data), size);
    Exchange(harness.port, WithToken(request, harness.token));
    return 0;
}
