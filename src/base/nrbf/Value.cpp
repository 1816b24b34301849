/*
 * Builds slots from object handles and reads them back through the variant's active alternative.
 * The As accessors return a pointer into the slot's own storage, so it stays valid only while that
 * Value lives and keeps its content.
 */
#include "base/nrbf/Value.hpp"

#include "base/nrbf/ArrayObject.hpp"
#include "base/nrbf/ClassObject.hpp"
#include "base/nrbf/StringObject.hpp"

namespace tessivane::nrbf {

// An empty handle leaves the slot at its default, null, so IsNull is true and IsString false. The
// other two handle constructors keep the same rule.
Value::Value(std::shared_ptr<StringObject> object) {
    if (object) {
        m_storage = std::move(object);
    }
}

Value::Value(std::shared_ptr<ClassObject> object) {
    if (object) {
        m_storage = std::move(object);
    }
}

Value::Value(std::shared_ptr<ArrayObject> object) {
    if (object) {
        m_storage = std::move(object);
    }
}

Value Value::String(std::string text) {
    return Value(std::make_shared<StringObject>(StringObject{std::move(text)}));
}

bool Value::IsString() const noexcept {
    return std::holds_alternative<std::shared_ptr<StringObject>>(m_storage);
}

bool Value::IsClass() const noexcept {
    return std::holds_alternative<std::shared_ptr<ClassObject>>(m_storage);
}

bool Value::IsArray() const noexcept {
    return std::holds_alternative<std::shared_ptr<ArrayObject>>(m_storage);
}

const std::shared_ptr<StringObject>* Value::AsString() const noexcept {
    return std::get_if<std::shared_ptr<StringObject>>(&m_storage);
}

const std::shared_ptr<ClassObject>* Value::AsClass() const noexcept {
    return std::get_if<std::shared_ptr<ClassObject>>(&m_storage);
}

const std::shared_ptr<ArrayObject>* Value::AsArray() const noexcept {
    return std::get_if<std::shared_ptr<ArrayObject>>(&m_storage);
}

// The address comes from the shared object and not from the slot, so copies of one handle compare
// equal.
const void* Value::ObjectIdentity() const noexcept {
    if (const auto* s = AsString()) {
        return s->get();
    }
    if (const auto* c = AsClass()) {
        return c->get();
    }
    if (const auto* a = AsArray()) {
        return a->get();
    }
    return nullptr;
}

} // namespace tessivane::nrbf
