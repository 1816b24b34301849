#pragma once

// Value: one slot of an object graph: a member value or an array element.
//
// A slot holds nothing (null), a primitive, or a shared handle to an
// object: a string, a class instance or an array. Objects are shared, so
// two slots holding the same handle are one object in the stream (one
// record, then references); two equal but distinct objects are two records.

#include "base/nrbf/PrimitiveValue.hpp"

#include <memory>
#include <string>
#include <variant>

namespace tessivane::nrbf {

struct StringObject;
struct ClassObject;
struct ArrayObject;

class Value {
public:
    using Storage = std::variant<std::monostate, PrimitiveValue, std::shared_ptr<StringObject>,
                                 std::shared_ptr<ClassObject>, std::shared_ptr<ArrayObject>>;

    Value() = default;
    Value(std::nullptr_t) {} // NOLINT(google-explicit-constructor): null reads naturally
    Value(PrimitiveValue primitive) : m_storage(std::move(primitive)) {} // NOLINT
    // Any of the primitive alternatives directly: Value(std::int32_t{5}), Value(true).
    template <typename T>
    requires IsPrimitiveAlternative<std::decay_t<T>> Value(T primitive)
        : m_storage(PrimitiveValue(std::move(primitive))) {} // NOLINT
    Value(std::shared_ptr<StringObject> object);             // NOLINT
    Value(std::shared_ptr<ClassObject> object);              // NOLINT
    Value(std::shared_ptr<ArrayObject> object);              // NOLINT

    // A new string object (each call makes a distinct object).
    static Value String(std::string text);

    bool IsNull() const noexcept { return std::holds_alternative<std::monostate>(m_storage); }
    bool IsPrimitive() const noexcept { return std::holds_alternative<PrimitiveValue>(m_storage); }
    bool IsString() const noexcept;
    bool IsClass() const noexcept;
    bool IsArray() const noexcept;

    // Typed access; a null pointer when the slot holds something else.
    const PrimitiveValue* AsPrimitive() const noexcept {
        return std::get_if<PrimitiveValue>(&m_storage);
    }
    const std::shared_ptr<StringObject>* AsString() const noexcept;
    const std::shared_ptr<ClassObject>* AsClass() const noexcept;
    const std::shared_ptr<ArrayObject>* AsArray() const noexcept;

    // The primitive of type T held here, or null when the slot holds anything else.
    template <typename T>
    const T* Get() const noexcept {
        const PrimitiveValue* primitive = AsPrimitive();
        return primitive != nullptr ? std::get_if<T>(primitive) : nullptr;
    }

    // Identity of the held object (string, class or array); null otherwise.
    const void* ObjectIdentity() const noexcept;

    const Storage& GetStorage() const noexcept { return m_storage; }

private:
    Storage m_storage;
};

} // namespace tessivane::nrbf
