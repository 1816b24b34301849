#pragma once

// HttpCloudTransport: the saved-games server over HTTP (or HTTPS, when the
// URL says so and a reverse proxy serves it), one connection kept open
// between requests. Native builds only.

#include "platform/ICloudTransport.hpp"

#include <memory>
#include <string>

namespace httplib {
class Client;
}

namespace tessivane {

class HttpCloudTransport : public ICloudTransport {
public:
    // `url`: scheme, host and port, e.g. http://127.0.0.1:8150
    explicit HttpCloudTransport(const std::string& url);
    ~HttpCloudTransport() override;
    HttpCloudTransport(const HttpCloudTransport&) = delete;
    HttpCloudTransport& operator=(const HttpCloudTransport&) = delete;
    HttpCloudTransport(HttpCloudTransport&&) = delete;
    HttpCloudTransport& operator=(HttpCloudTransport&&) = delete;

    CloudReply Send(const std::string& method, const std::string& path, const std::string& token,
                    const std::string& body) override;

    // Whether `url` is one this transport can use (http:// or https:// and a host).
    static bool IsUsableUrl(const std::string& url);

private:
    std::unique_ptr<httplib::Client> m_client;
};

} // namespace tessivane
