#pragma once

// StringObject: a string of the graph, an object with identity.

#include <string>

namespace tessivane::nrbf {

struct StringObject {
    std::string value; // UTF-8
};

} // namespace tessivane::nrbf
