#pragma once

// Reader: turns an MS-NRBF stream into an object graph.
//
// Every record type of a saved object graph is understood, in any order the
// format allows (forward references included); references are resolved once
// the whole stream is read. Streams are untrusted: nesting depth, counts and
// lengths are checked against the limits and against the bytes that remain
// before anything is allocated, and every fault (truncation, unknown codes,
// duplicate ids, dangling references, cycles, trailing bytes) is a
// FormatError naming the byte offset.
//
// The graph is an ownership tree of shared handles, so a stream whose
// references form a cycle is refused, as is one whose graph is deeper than
// `maxDepth` (a deeper graph could not be released or walked safely).

#include "base/nrbf/ClassInfo.hpp"
#include "base/nrbf/Value.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessivane::nrbf {

class Reader {
public:
    struct Options {
        // Deepest nesting of records in the stream and of objects in the graph.
        std::size_t maxDepth = 512;
        // Array elements that null runs may add beyond one per input byte.
        std::size_t maxNullExpansion = std::size_t{1} << 20;
        // Member types of classes sent without them (ClassWithMembers,
        // SystemClassWithMembers): called with the class name, library name
        // (empty for system classes) and member names. Without a resolver, or
        // when it returns nothing, every member is read as BinaryType::Object.
        std::function<std::optional<std::vector<MemberType>>(const std::string&, const std::string&,
                                                             const std::vector<std::string>&)>
            memberTypeResolver;
    };

    // The root object of the stream. Throws FormatError.
    [[nodiscard]] static Value Read(std::span<const std::uint8_t> bytes);
    [[nodiscard]] static Value Read(std::span<const std::uint8_t> bytes, const Options& options);
};

} // namespace tessivane::nrbf
