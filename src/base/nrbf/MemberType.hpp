#pragma once

// MemberType: the declared type of a class member or of array elements.
//
// `binaryType` says how values are encoded; the rest is the additional
// information that the binary type carries: the primitive type for
// Primitive and PrimitiveArray, the class name for SystemClass and Class,
// and for Class the name of the library that defines it.

#include "base/nrbf/BinaryType.hpp"
#include "base/nrbf/PrimitiveType.hpp"

#include <string>

namespace tessivane::nrbf {

struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitiveType = PrimitiveType::Null; // Primitive, PrimitiveArray
    std::string className;                             // SystemClass, Class
    std::string libraryName;                           // Class

    bool operator==(const MemberType&) const = default;

    static MemberType OfPrimitive(PrimitiveType type) {
        return {BinaryType::Primitive, type, {}, {}};
    }
    static MemberType OfString() { return {BinaryType::String, PrimitiveType::Null, {}, {}}; }
    static MemberType OfObject() { return {BinaryType::Object, PrimitiveType::Null, {}, {}}; }
    static MemberType OfSystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), {}};
    }
    static MemberType OfClass(std::string name, std::string library) {
        return {BinaryType::Class, PrimitiveType::Null, std::move(name), std::move(library)};
    }
    static MemberType OfObjectArray() {
        return {BinaryType::ObjectArray, PrimitiveType::Null, {}, {}};
    }
    static MemberType OfStringArray() {
        return {BinaryType::StringArray, PrimitiveType::Null, {}, {}};
    }
    static MemberType OfPrimitiveArray(PrimitiveType type) {
        return {BinaryType::PrimitiveArray, type, {}, {}};
    }
};

} // namespace tessivane::nrbf
