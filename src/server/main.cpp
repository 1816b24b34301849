// tessivane-server: the saved-games server (docs/sync.md).

#include "server/SavedGamesServer.hpp"

#include <charconv>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

namespace {

using tessivane::server::SavedGamesServer;
using tessivane::server::ServerOptions;

constexpr std::string_view kUsage =
    R"(usage: tessivane-server [--host H] [--port P] [--store sqlite:FILE|postgresql://...]
                        [--max-slots N] [--max-account-bytes N] [--threads N] [--quiet]
                        [--trust-proxy]

Serves the saved games of signed-in players over HTTP (JSON). Without
--store the SQLite file tessivane-server.db in the current folder is used.
It listens on 127.0.0.1:8150 by default; put it behind a reverse proxy for
HTTPS (docs/sync.md). The PostgreSQL URL may also come from the
environment variable TESSIVANE_SERVER_STORE, so that a password in it is
not on the command line.
)";

// Set by the signal handler, and by main once serving ends; the watcher thread polls it.
volatile std::sig_atomic_t g_stop = 0;

// Only sets the flag, because very little may be done inside a signal handler. Stopping the server
// is left to the watcher thread.
void RequestStop(int /*signal*/) {
    g_stop = 1;
}

bool Number(std::string_view text, long long& value) {
    // The whole text must be used up: "12x" stops at the x and fails, as do an empty text and a
    // number too large for long long. "-1" parses but is refused by the sign test, while 0 is
    // accepted.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0;
}

// Fills `options` from the arguments; false (and why) on a bad one.
bool Parse(int argc, char** argv, ServerOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Takes the following argument and moves i past it, so the loop does not read it as an
        // option. Whatever follows is taken, even if it begins with dashes. At the end of the list
        // it sets the error and returns nothing.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        long long number = 0;
        if (arg == "--quiet") {
            options.logRequests = false;
        } else if (arg == "--trust-proxy") {
            options.trustProxy = true;
        } else if (arg == "--host") {
            const auto text = value();
            if (!text) {
                return false;
            }
            options.host = std::string(*text);
        } else if (arg == "--store") {
            const auto text = value();
            if (!text) {
                return false;
            }
            options.store = std::string(*text);
        } else if (arg == "--port" || arg == "--max-slots" || arg == "--max-account-bytes" ||
                   arg == "--threads") {
            const auto text = value();
            if (!text) {
                return false;
            }
            if (!Number(*text, number)) {
                error =
                    std::string(arg) + " needs a whole number, not \"" + std::string(*text) + "\"";
                return false;
            }
            if (arg == "--port") {
                // Checked before the cast to int; Number has already ruled out negatives.
                if (number > 65535) {
                    error = "--port must be 0 to 65535";
                    return false;
                }
                options.port = static_cast<int>(number);
            } else if (arg == "--max-slots") {
                options.maxSlotsPerAccount = number;
            } else if (arg == "--max-account-bytes") {
                options.maxBytesPerAccount = number;
            } else {
                options.threads = static_cast<std::size_t>(number);
            }
        } else {
            error = "unknown option \"" + std::string(arg) + "\"";
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Looks for --help before anything is parsed, so it works even beside arguments that Parse
    // would refuse.
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--help") {
            std::cout << kUsage;
            return 0;
        }
    }
    ServerOptions options;
    // The environment is read before Parse, so --store overrides it. The default file applies only
    // if both leave the store empty.
    if (const char* store = std::getenv("TESSIVANE_SERVER_STORE"); store != nullptr) {
        options.store = store;
    }
    std::string error;
    if (!Parse(argc, argv, options, error)) {
        std::cerr << "tessivane-server: " << error << "\n" << kUsage;
        // A bad command line exits with 2, a failure while starting or serving with 1.
        return 2;
    }
    if (options.store.empty()) {
        options.store = "sqlite:tessivane-server.db";
    }
    try {
        SavedGamesServer server(options);
        const int port = server.Bind();
        // Tests for the prefix at position 0. Any store without it is announced as PostgreSQL, its
        // text withheld.
        const bool postgres = options.store.rfind("sqlite:", 0) != 0;
        // The store's kind only: a URL may hold a password.
        std::cout << "tessivane-server: listening on http://" << options.host << ":" << port
                  << "/ (" << (postgres ? "PostgreSQL" : options.store) << ")" << std::endl;
        std::signal(SIGINT, RequestStop);
        std::signal(SIGTERM, RequestStop);
        // Turns the flag into a call to Stop from an ordinary thread, within about 100 ms of the
        // signal, while this thread is busy in Serve.
        std::thread watcher([&server] {
            while (g_stop == 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            server.Stop();
        });
        server.Serve();
        // Serve may also return without a signal. The watcher would then loop forever and join
        // would never finish, so the flag is set here. Joining before the block ends matters
        // because the watcher holds a reference to server.
        g_stop = 1;
        watcher.join();
        std::cout << "tessivane-server: stopped" << std::endl;
        return 0;
    } catch (const std::exception& failure) {
        std::cerr << "tessivane-server: " << failure.what() << "\n";
        return 1;
    }
}
