#pragma once

// UnlockFlags: reads and sets one entry of an unlock table of the game state
// (isFloorOpen, isColorOpen). A stored record may hold no table or a shorter
// one: a missing entry reads as locked, and opening it grows the table to
// `count` entries instead of writing past its end.

#include "state/StateArrays.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace tessivane {

class UnlockFlags {
public:
    static bool IsOpen(const BoolArray& flags, std::int32_t index) {
        return flags != nullptr && index >= 0 && static_cast<std::size_t>(index) < flags->size() &&
               (*flags)[static_cast<std::size_t>(index)];
    }

    static void Open(BoolArray& flags, std::int32_t index, std::size_t count) {
        if (index < 0) {
            return;
        }
        if (flags == nullptr) {
            flags = std::make_shared<std::vector<bool>>(count, false);
        }
        const auto at = static_cast<std::size_t>(index);
        if (at >= flags->size()) {
            flags->resize(at + 1, false);
        }
        (*flags)[at] = true;
    }
};

} // namespace tessivane
