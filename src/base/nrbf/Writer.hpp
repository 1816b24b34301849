#pragma once

// Writer: turns an object graph into an MS-NRBF stream.
//
// The output matches what the platform's BinaryFormatter writes for the same
// graph: ids in order of first encounter from 1 (numbers consumed the same
// way, including the ones the peer skips), libraries numbered from the same
// counter and announced before first use, value types inline with negative
// ids, a class's metadata sent once and then referred to, reference objects
// written after the record that first refers to them in first-in first-out
// order, runs of nulls folded in single-dimension arrays.
//
// A graph that does not fit its own declared types (an Int32 member holding
// a string, a primitive array of the wrong element type, ...) is refused with
// an ArgumentException naming the class and member.

#include "base/nrbf/Value.hpp"

#include <cstdint>
#include <vector>

namespace tessivane::nrbf {

class Writer {
public:
    // The stream for the graph whose root is `root` (a class instance, an
    // array or a string).
    static std::vector<std::uint8_t> Write(const Value& root);

    // The same, appended to `out` (reuse a buffer to avoid allocations).
    static void WriteTo(const Value& root, std::vector<std::uint8_t>& out);
};

} // namespace tessivane::nrbf
