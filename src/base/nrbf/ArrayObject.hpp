#pragma once

// ArrayObject: an array of any shape: its element type, dimensions and elements.
//
// Elements are stored flat in row-major order (last index fastest), one
// Value per element; a primitive array holds PrimitiveValue values of
// `elementType.primitiveType`. The writer picks the compact records
// (ArraySinglePrimitive, ArraySingleString, ArraySingleObject) for
// single-dimension zero-based arrays of primitives, strings and objects.

#include "base/nrbf/BinaryArrayType.hpp"
#include "base/nrbf/MemberType.hpp"
#include "base/nrbf/Value.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace tessivane::nrbf {

struct ArrayObject {
    BinaryArrayType arrayType = BinaryArrayType::Single;
    MemberType elementType;
    std::vector<std::int32_t> lengths;     // one per dimension
    std::vector<std::int32_t> lowerBounds; // one per dimension, all 0 unless an offset kind
    std::vector<Value> elements;

    std::size_t Rank() const noexcept { return lengths.size(); }

    // A zero-based single-dimension array of `elementType` with the given elements.
    static std::shared_ptr<ArrayObject> MakeSingle(MemberType type, std::vector<Value> values) {
        auto array = std::make_shared<ArrayObject>();
        array->elementType = std::move(type);
        array->lengths = {static_cast<std::int32_t>(values.size())};
        array->lowerBounds = {0};
        array->elements = std::move(values);
        return array;
    }

    // A primitive array from plain C++ values, e.g.
    // MakePrimitive<std::uint32_t>(PrimitiveType::UInt32, words).
    template <typename T, typename Range>
    static std::shared_ptr<ArrayObject> MakePrimitive(PrimitiveType type, const Range& values) {
        std::vector<Value> elements;
        elements.reserve(std::size(values));
        for (const auto& value : values) {
            elements.emplace_back(PrimitiveValue{T(value)});
        }
        return MakeSingle(MemberType::OfPrimitive(type), std::move(elements));
    }
};

} // namespace tessivane::nrbf
