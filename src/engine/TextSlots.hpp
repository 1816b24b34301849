#pragma once

// TextSlots: named texts kept somewhere durable, each written whole in one
// step (a browser's localStorage: one setItem). What a settings store
// needs of a place without files.

#include <optional>
#include <string>
#include <string_view>

namespace tessivane {

class TextSlots {
public:
    TextSlots() = default;
    TextSlots(const TextSlots&) = delete;
    TextSlots& operator=(const TextSlots&) = delete;
    TextSlots(TextSlots&&) = delete;
    TextSlots& operator=(TextSlots&&) = delete;
    virtual ~TextSlots() = default;

    virtual std::optional<std::string> Read(std::string_view name) const = 0;
    // Replaces the slot's text; false (nothing changed) when it cannot
    // (the storage is full or refused).
    virtual bool Write(std::string_view name, std::string_view text) = 0;
    virtual void Remove(std::string_view name) = 0;
};

} // namespace tessivane
