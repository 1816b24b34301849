// The saved-games server under the load of many players: each signs in,
// loads its slot at start, then saves every 30 s (a new record each time,
// based on the version it last wrote). The real `tessivane-server`
// executable runs in a process of its own on SQLite or on a PostgreSQL
// cluster started here (fsync on), so its memory is its own. It reports
// the latency of loads and saves (p50, p99, max), the errors, the writes
// lost (a slot whose final version or money is not the last accepted
// write's) and the server's peak resident memory.
//
//   server_load [--store sqlite|postgres] [--players N] [--minutes M]
//               [--save-every S] [--clients C]
//
// It checks its own set-up (the server answers, every account is made and
// every slot seeded) and fails loudly when that does not hold.

#include "base/Base64.hpp"
#include "numbers/BigInt.hpp"
#include "server/ChildProcess.hpp"
#include "server/PostgresInstance.hpp"
#include "state/GameData.hpp"
#include "state/save/GameDataRecordWriter.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <httplib.h>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <queue>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// The defaults make 1000 players saving every 30 s, about 33 saves a second. The 12 clients are
// the threads that send them, one request at a time each, so they keep to the schedule while a
// request takes under about 360 ms on average.
struct Options {
    std::string store = "sqlite";
    int players = 1000;
    double minutes = 2.0;
    double saveEvery = 30.0;
    int clients = 12;
};

// What the bench believes the server holds for one account. No lock guards it: in set-up each
// index goes to one thread, and in the timed run a player has at most one event, queued or in
// hand, so one thread at a time touches it.
struct Player {
    std::string token;
    std::int64_t version = 0; // the last version the server accepted
    std::string lastMoney;    // the money of that write
    // Counts the accepted saves of the timed run, without the set-up's first save. The next
    // write's id and money are built from it.
    int saves = 0;
};

[[noreturn]] void SetUpFailed(const std::string& what) {
    std::cerr << "server_load: set-up failed: " << what << "\n";
    std::exit(1);
}

// Builds a small valid-looking game whose only varying parts are the company and the money. Base64
// turns the written record into plain text that a JSON string can carry.
std::string Record(const std::string& company, const std::string& money) {
    tessivane::GameData data;
    data.gameInfo.PlayerName = "Player";
    data.gameInfo.hasName = true;
    data.floorInfo.CompanyName = company;
    data.floorInfo.FloorLevel = 3;
    data.gameInfo.totalCash = tessivane::BigInt::FromText(money);
    return tessivane::Base64::Encode(tessivane::GameDataRecordWriter().Write(data));
}

// Reads VmHWM, the highest resident set the kernel has noted for the process, in kB. The process
// must still be there, as its /proc entry goes away with it; -1 means no figure was found.
long PeakKilobytes(pid_t server) {
    std::ifstream status("/proc/" + std::to_string(server) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // Six characters skip the label; stol passes over the blanks and stops before the
            // unit.
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// Takes the values by copy, because it sorts them and the caller's list should keep its order. The
// index is rounded down with no interpolation: for 10 values, a share of 0.99 gives 8.91 and so
// index 8, while a share of 1.0 gives index 9, the maximum.
double Percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(share * static_cast<double>(values.size() - 1));
    return values[index];
}

Options Parse(int argc, char** argv) {
    Options options;
    // Options come as a name and its value, so the loop moves two arguments at a time and looks
    // one ahead.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const std::string value = argv[i + 1];
        if (key == "--store") {
            options.store = value;
        } else if (key == "--players") {
            options.players = std::stoi(value);
        } else if (key == "--minutes") {
            options.minutes = std::stod(value);
        } else if (key == "--save-every") {
            options.saveEvery = std::stod(value);
        } else if (key == "--clients") {
            options.clients = std::stoi(value);
        } else {
            SetUpFailed("unknown option " + key);
        }
    }
    if (options.store != "sqlite" && options.store != "postgres") {
        SetUpFailed("--store is sqlite or postgres");
    }
    return options;
}

// One request on a connection of its own, as a phone saving every 30 s makes it.
struct Timed {
    // Stays 0 when no HTTP answer came at all, which the callers count as a failure like any other
    // unexpected status.
    int status = 0;
    std::string body;
    double ms = 0;
};

// The client is built anew here and connects on its first request, so the measured time includes
// opening the connection. Any method other than GET and PUT is sent as a POST.
Timed Request(int port, const std::string& method, const std::string& path,
              const std::string& token, const std::string& body) {
    httplib::Client client("127.0.0.1", port);
    client.set_read_timeout(30, 0);
    const httplib::Headers headers = {{"Authorization", "Bearer " + token}};
    const auto start = Clock::now();
    httplib::Result result = method == "GET" ? client.Get(path.c_str(), headers)
                             : method == "PUT"
                                 ? client.Put(path.c_str(), headers, body, "application/json")
                                 : client.Post(path.c_str(), headers, body, "application/json");
    Timed timed;
    timed.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // The result is empty when the connection failed or timed out; reading the status or body is
    // only allowed when it holds a response.
    if (result) {
        timed.status = result->status;
        timed.body = result->body;
    }
    return timed;
}

} // namespace

int main(int argc, char** argv) {
    const Options options = Parse(argc, argv);
    // mkdtemp replaces the six X characters in place, so it needs a writable string, and the path
    // is taken from that string only afterwards.
    std::string folderPattern = (fs::temp_directory_path() / "tessivane-load-XXXXXX").string();
    if (mkdtemp(folderPattern.data()) == nullptr) {
        SetUpFailed("no temporary folder");
    }
    const fs::path folder = folderPattern;
    // Held in an optional so that a cluster is started only when asked for, and declared at this
    // level so that it outlives the server that uses it.
    std::optional<tessivane::test::PostgresInstance> postgres;
    std::string store = "sqlite:" + (folder / "saves.db").string();
    if (options.store == "postgres") {
        postgres.emplace(/*durable=*/true);
        store = postgres->NewDatabase("load");
    }
    const int port = tessivane::test::ChildProcess::FreePort();
    // The URL (with its password) goes by the environment, as a deployment passes it.
    setenv("TESSIVANE_SERVER_STORE", store.c_str(), 1);
    // The store is put in the environment before this call because a child receives its parent's
    // environment when it starts.
    const pid_t server = tessivane::test::ChildProcess::Start(
        {TESSIVANE_SERVER_BINARY, "--host", "127.0.0.1", "--port", std::to_string(port), "--quiet"},
        folder / "server.log");
    bool healthy = false;
    // Up to 200 probes with 50 ms between them give the server at least 10 s to begin answering;
    // the loop ends at the first 200 reply.
    for (int i = 0; i < 200 && !healthy; ++i) {
        httplib::Client probe("127.0.0.1", port);
        const auto health = probe.Get("/v1/health");
        healthy = health && health->status == 200;
        if (!healthy) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    if (!healthy) {
        SetUpFailed("the server did not answer");
    }

    // --- set-up: accounts and a first save each, in parallel ---
    std::vector<Player> players(static_cast<std::size_t>(options.players));
    // Hands out each player index once across the threads. Each thread stops on a value past the
    // end, so 1000 players and 12 clients leave it at 1012.
    std::atomic<int> nextPlayer{0};
    std::atomic<int> setUpErrors{0};
    const auto setUpStart = Clock::now();
    std::vector<double> signUpMs;
    std::mutex signUpLock;
    std::vector<std::thread> setUp;
    for (int c = 0; c < options.clients; ++c) {
        setUp.emplace_back([&] {
            for (int i = nextPlayer++; i < options.players; i = nextPlayer++) {
                Player& player = players[static_cast<std::size_t>(i)];
                const Timed made =
                    Request(port, "POST", "/v1/accounts", "",
                            json{{"name", "player" + std::to_string(i)},
                                 {"password", "password of player " + std::to_string(i)},
                                 {"device", "bench"}}
                                .dump());
                // A failed sign-up is counted and the thread goes on to the next player; the run
                // is given up after the join, with the full number of failures. Only successful
                // sign-ups enter the latency list.
                if (made.status != 201) {
                    ++setUpErrors;
                    continue;
                }
                {
                    const std::scoped_lock lock(signUpLock);
                    signUpMs.push_back(made.ms);
                }
                player.token = json::parse(made.body)["token"];
                player.lastMoney = std::to_string(1000 + i);
                const Timed seeded = Request(
                    port, "PUT", "/v1/slots/main", player.token,
                    json{{"baseVersion", 0},
                         {"record", Record("Company " + std::to_string(i), player.lastMoney)}}
                        .dump());
                if (seeded.status != 200) {
                    ++setUpErrors;
                    continue;
                }
                // The version the server returns becomes the base of this player's first timed
                // save.
                player.version = json::parse(seeded.body)["slot"]["version"];
            }
        });
    }
    for (std::thread& thread : setUp) {
        thread.join();
    }
    if (setUpErrors > 0) {
        SetUpFailed(std::to_string(setUpErrors.load()) + " accounts or first saves failed");
    }
    const double setUpSeconds = std::chrono::duration<double>(Clock::now() - setUpStart).count();

    // --- the timed run: a load at start, then a save every saveEvery seconds ---
    struct Event {
        Clock::time_point at;
        int player;
        bool load;
        // std::greater needs this operator; with it the priority queue puts the earliest event on
        // top instead of the latest.
        bool operator>(const Event& other) const { return at > other.at; }
    };
    std::priority_queue<Event, std::vector<Event>, std::greater<>> schedule;
    const auto runStart = Clock::now();
    const auto runEnd = runStart + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(options.minutes * 60));
    const auto every = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(options.saveEvery));
    // With 1000 players and a 30 s interval, player 500 starts 15 s in. Multiplying before
    // dividing keeps the spacing from being rounded for each player.
    for (int i = 0; i < options.players; ++i) {
        // Players come in spread over one save interval.
        const auto start = runStart + every * i / options.players;
        schedule.push({start, i, true});
    }
    std::mutex scheduleLock;
    std::mutex resultsLock;
    std::vector<double> loadMs;
    std::vector<double> saveMs;
    int errors = 0;
    int conflicts = 0;
    std::vector<std::thread> clients;
    for (int c = 0; c < options.clients; ++c) {
        clients.emplace_back([&] {
            for (;;) {
                Event event{};
                {
                    // The lock covers only taking the event, not the wait or the request, so other
                    // clients can take later events meanwhile. A client that finds the queue empty
                    // can leave: whoever queues a follow-up loops round and looks again itself.
                    std::unique_lock lock(scheduleLock);
                    if (schedule.empty()) {
                        return;
                    }
                    event = schedule.top();
                    schedule.pop();
                }
                std::this_thread::sleep_until(event.at);
                Player& player = players[static_cast<std::size_t>(event.player)];
                Timed timed;
                if (event.load) {
                    timed = Request(port, "GET", "/v1/slots/main", player.token, "");
                } else {
                    // Player 3 after 5 accepted saves sends 1000305, so each accepted save changes
                    // the money and the final check can tell it from the one before.
                    const std::string money =
                        std::to_string(1000000 + event.player * 100 + player.saves);
                    const std::string body =
                        json{{"baseVersion", player.version},
                             {"writeId",
                              std::to_string(event.player) + "-" + std::to_string(player.saves)},
                             {"record", Record("Company " + std::to_string(event.player), money)}}
                            .dump();
                    timed = Request(port, "PUT", "/v1/slots/main", player.token, body);
                    // Version, money and count move together and only on acceptance. After a
                    // failed save the next one therefore repeats the same base version, write id
                    // and money.
                    if (timed.status == 200) {
                        player.version = json::parse(timed.body)["slot"]["version"];
                        player.lastMoney = money;
                        ++player.saves;
                    }
                }
                {
                    const std::scoped_lock lock(resultsLock);
                    (event.load ? loadMs : saveMs).push_back(timed.ms);
                    // A 409 adds to both counters, so conflicts are a part of the errors and not a
                    // separate sum. Failed requests also leave their time in the latency lists.
                    errors += timed.status == 200 ? 0 : 1;
                    conflicts += timed.status == 409 ? 1 : 0;
                }
                // Counted from the planned time, not from now, so a slow reply does not shift the
                // player's later saves. With the defaults, a player gets one load and three saves
                // before the 2 minutes end.
                const auto next = event.at + every;
                if (next < runEnd) {
                    const std::scoped_lock lock(scheduleLock);
                    schedule.push({next, event.player, false});
                }
            }
        });
    }
    for (std::thread& thread : clients) {
        thread.join();
    }
    const double runSeconds = std::chrono::duration<double>(Clock::now() - runStart).count();

    // --- every accepted write is the one the server holds ---
    int lost = 0;
    for (const Player& player : players) {
        const Timed read = Request(port, "GET", "/v1/slots/main/metadata", player.token, "");
        const json slot = read.status == 200 ? json::parse(read.body)["slot"] : json();
        // A failed read counts as lost too. The status is tested first because the slot is then
        // null and must not be indexed.
        if (read.status != 200 || slot["version"] != player.version ||
            slot["money"] != player.lastMoney) {
            ++lost;
        }
    }
    // Read while the server still runs, and after the checks above, so their reads fall within the
    // peak as well.
    const long peak = PeakKilobytes(server);
    kill(server, SIGTERM);
    // Waits for the server to end before its folder, with the log and any SQLite file, is deleted.
    tessivane::test::ChildProcess::Wait(server);
    // A folder that cannot be deleted must not change the outcome, so the error is taken here
    // instead of being thrown.
    std::error_code ignored;
    fs::remove_all(folder, ignored);

    std::printf("store %s: %d players, one save every %.0f s for %.1f min (%zu loads, %zu saves "
                "in %.0f s; set-up %.0f s)\n",
                options.store.c_str(), options.players, options.saveEvery, options.minutes,
                loadMs.size(), saveMs.size(), runSeconds, setUpSeconds);
    std::printf("| %s | load p50 %.1f ms, p99 %.1f ms, max %.1f | save p50 %.1f ms, p99 %.1f ms, "
                "max %.1f | sign-up p50 %.0f ms, p99 %.0f ms | errors %d (409: %d) | lost %d | "
                "server peak RSS %.1f MB |\n",
                options.store.c_str(), Percentile(loadMs, 0.5), Percentile(loadMs, 0.99),
                Percentile(loadMs, 1.0), Percentile(saveMs, 0.5), Percentile(saveMs, 0.99),
                Percentile(saveMs, 1.0), Percentile(signUpMs, 0.5), Percentile(signUpMs, 0.99),
                errors, conflicts, lost, static_cast<double>(peak) / 1024.0);
    // Succeeds only when every timed request returned 200 and every slot matched, so a script can
    // rely on the exit code without reading the table.
    return lost == 0 && errors == 0 ? 0 : 1;
}
