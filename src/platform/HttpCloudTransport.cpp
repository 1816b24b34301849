/*
 * Carries cloud requests over one cpp-httplib client built from the server's URL, and turns each
 * outcome into a CloudReply that tells no answer at all from an answer with a bad status. Send
 * blocks its caller until the exchange ends or a time limit passes, so it belongs on a worker
 * thread.
 */
#include "platform/HttpCloudTransport.hpp"

#include <httplib.h>

namespace tessivane {

namespace {

constexpr time_t kConnectSeconds = 3;
constexpr time_t kAnswerSeconds = 15;

} // namespace

bool HttpCloudTransport::IsUsableUrl(const std::string& url) {
    for (const std::string_view scheme : {"http://", "https://"}) {
        if (url.rfind(scheme, 0) == 0 && url.size() > scheme.size()) {
            return url.find_first_of(" \t\r\n", 0) == std::string::npos;
        }
    }
    return false;
}

HttpCloudTransport::HttpCloudTransport(const std::string& url)
    : m_client(std::make_unique<httplib::Client>(url)) {
    m_client->set_connection_timeout(kConnectSeconds, 0);
    m_client->set_read_timeout(kAnswerSeconds, 0);
    m_client->set_write_timeout(kAnswerSeconds, 0);
    m_client->set_keep_alive(true);
    // HTTPS: the server's certificate is checked against the system's CAs.
    m_client->enable_server_certificate_verification(true);
}

HttpCloudTransport::~HttpCloudTransport() = default;

CloudReply HttpCloudTransport::Send(const std::string& method, const std::string& path,
                                    const std::string& token, const std::string& body) {
    httplib::Headers headers;
    if (!token.empty()) {
        headers.emplace("Authorization", "Bearer " + token);
    }
    httplib::Result result = [&] {
        if (method == "GET") {
            return m_client->Get(path.c_str(), headers);
        }
        if (method == "PUT") {
            return m_client->Put(path.c_str(), headers, body, "application/json");
        }
        if (method == "POST") {
            return m_client->Post(path.c_str(), headers, body, "application/json");
        }
        // Whatever is not GET, PUT or POST goes out as DELETE, without the body.
        return m_client->Delete(path.c_str(), headers);
    }();
    // A status such as 404 is still a result and comes back with reached true; only a failed
    // exchange gives the empty reply.
    if (!result) {
        return {};
    }
    return {true, result->status, result->body};
}

} // namespace tessivane
