#pragma once

// ICloudTransport: one request to the saved-games server and its answer.
// The cloud back end calls it from its own worker thread, never from a
// frame; HttpCloudTransport speaks HTTP, a browser build its fetch.

#include <string>

namespace tessivane {

struct CloudReply {
    bool reached = false; // false: no answer (no network, server down, timed out)
    int status = 0;
    std::string body;
};

class ICloudTransport {
public:
    ICloudTransport() = default;
    ICloudTransport(const ICloudTransport&) = delete;
    ICloudTransport& operator=(const ICloudTransport&) = delete;
    ICloudTransport(ICloudTransport&&) = delete;
    ICloudTransport& operator=(ICloudTransport&&) = delete;
    virtual ~ICloudTransport() = default;

    // `method` GET, PUT, POST or DELETE; `path` from the API's root
    // ("/v1/slots"); `token` the session's (empty: none); `body` JSON.
    virtual CloudReply Send(const std::string& method, const std::string& path,
                            const std::string& token, const std::string& body) = 0;
};

} // namespace tessivane
