#pragma once

// StoreError: the database could not be opened or did not answer as it
// should. The message names the store and what failed, never a secret.

#include <stdexcept>
#include <string>

namespace tessivane::server {

class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace tessivane::server
