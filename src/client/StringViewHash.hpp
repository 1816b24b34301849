#pragma once

// StringViewHash: hashes std::string keys and views of them alike, so that
// a map keyed by strings is searched with a key built in reused storage,
// without making a string for each look-up.

#include <cstddef>
#include <functional>
#include <string_view>

namespace tessivane {

struct StringViewHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept {
        return std::hash<std::string_view>{}(key);
    }
};

} // namespace tessivane
