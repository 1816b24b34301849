// Writes the seed corpus of the server's HTTP fuzz target into DIR: one
// request of each route, well formed, with "@TOKEN@" where the token goes
// and a real save record where one is written.

#include "base/Base64.hpp"
#include "state/GameData.hpp"
#include "state/save/GameDataRecordWriter.hpp"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Puts the request together in wire order: request line, headers, an empty line, then the body.
// The placeholder stands only in the Authorization header, so replacing it with a real token of
// another length leaves the Content-Length of the body right.
std::string Request(const std::string& method, const std::string& path, const std::string& body,
                    bool signedIn) {
    std::string text = method + " " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    if (signedIn) {
        text += "Authorization: Bearer @TOKEN@\r\n";
    }
    // A request without a body gets neither of these headers. "{}" counts as a body and is sent
    // with Content-Length: 2.
    if (!body.empty()) {
        text += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\n";
    }
    return text + "Connection: close\r\n\r\n" + body;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: server_seed_corpus DIR\n";
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    tessivane::GameData data;
    data.floorInfo.CompanyName = "Seed Co";
    // The record is spliced into the JSON texts below without escaping. That works because Base64
    // has no quotes, backslashes or control characters.
    const std::string record =
        tessivane::Base64::Encode(tessivane::GameDataRecordWriter().Write(data));
    // The sign-in seed uses the name and password that the fuzz target signs up at its start. The
    // slot requests continue one another: a write with baseVersion 0, one with baseVersion 1, then
    // a delete of version 2.
    const std::vector<std::string> seeds = {
        Request("GET", "/v1/health", "", false),
        Request("POST", "/v1/accounts", R"({"name":"a","password":"password1","device":"d"})",
                false),
        Request("POST", "/v1/sessions", R"({"name":"fuzz","password":"fuzz password"})", false),
        Request("POST", "/v1/sessions/link", R"({"code":"ABCD-EFGH"})", false),
        Request("GET", "/v1/session", "", true),
        Request("POST", "/v1/link-codes", "{}", true),
        Request("GET", "/v1/slots", "", true),
        Request(
            "PUT", "/v1/slots/main",
            R"({"baseVersion":0,"writeId":"w1","description":"d","playedTimeTicks":1,"record":")" +
                record + R"("})",
            true),
        Request("PUT", "/v1/slots/main",
                R"({"baseVersion":1,"backupPreviousAs":"main-backup-1","record":")" + record +
                    R"("})",
                true),
        Request("GET", "/v1/slots/main", "", true),
        Request("GET", "/v1/slots/main/metadata", "", true),
        Request("DELETE", "/v1/slots/main?version=2", "", true),
        Request("PUT", "/v1/achievements/achievement_lucky_roll", "{}", true),
        Request("GET", "/v1/achievements", "", true),
        Request("DELETE", "/v1/session", "", true),
    };
    // Names the files seed-0 to seed-14 by position in the list. Binary mode keeps each \r\n as it
    // was built, and the temporary stream closes its file at the end of the statement.
    for (std::size_t i = 0; i < seeds.size(); ++i) {
        std::ofstream(std::string(argv[1]) + "/seed-" + std::to_string(i), std::ios::binary)
            << seeds[i];
    }
    return 0;
}
