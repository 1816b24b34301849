#pragma once

// ForeignText: text from outside (a record, a file) made safe to print in a
// message: valid UTF-8 stays as it is, every other byte and every control
// character is written as \xNN, and a long text is cut with its length
// named, so a message never carries raw bytes nor a megabyte of them.

#include <cstddef>
#include <string>
#include <string_view>

namespace tessivane {

class ForeignText {
public:
    ForeignText() = delete;

    static constexpr std::size_t DefaultShownBytes = 80;

    static std::string Escaped(std::string_view text, std::size_t shownBytes = DefaultShownBytes);
};

} // namespace tessivane
