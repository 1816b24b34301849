#pragma once

// FormatError: a stream that is not a well-formed object graph.
//
// Raised by the reader for every malformed or hostile stream. The message
// names the byte offset where the problem was found and what it is, e.g.
// "NRBF stream, offset 17: array length 2147483647 exceeds the 3 bytes left".

#include "base/Exception.hpp"

#include <cstddef>
#include <string>

namespace tessivane::nrbf {

class FormatError : public Exception {
public:
    FormatError(std::size_t offset, const std::string& problem)
        : Exception("NRBF stream, offset " + std::to_string(offset) + ": " + problem),
          m_offset(offset), m_problem(problem) {}

    // Byte offset into the stream where the problem was detected.
    std::size_t Offset() const noexcept { return m_offset; }
    // The problem without the offset prefix.
    const std::string& Problem() const noexcept { return m_problem; }

private:
    std::size_t m_offset;
    std::string m_problem;
};

} // namespace tessivane::nrbf
