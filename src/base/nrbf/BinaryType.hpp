#pragma once

// BinaryType: what kind of value a class member or an array element holds.

#include <cstdint>

namespace tessivane::nrbf {

enum class BinaryType : std::uint8_t {
    Primitive = 0,      // raw value, no record; additional info: PrimitiveType
    String = 1,         // BinaryObjectString, reference or null
    Object = 2,         // any record; primitives come as MemberPrimitiveTyped
    SystemClass = 3,    // additional info: class name (library of the runtime)
    Class = 4,          // additional info: class name and library
    ObjectArray = 5,    // object[]
    StringArray = 6,    // string[]
    PrimitiveArray = 7, // additional info: element PrimitiveType
};

} // namespace tessivane::nrbf
