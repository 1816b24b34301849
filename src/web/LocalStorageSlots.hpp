#pragma once

// LocalStorageSlots: text slots in the browser's localStorage, each Write
// one setItem (synchronous, whole or not at all: a full storage throws and
// nothing changes).

#include "engine/TextSlots.hpp"

namespace tessivane {

class LocalStorageSlots : public TextSlots {
public:
    std::optional<std::string> Read(std::string_view name) const override;
    bool Write(std::string_view name, std::string_view text) override;
    void Remove(std::string_view name) override;
};

} // namespace tessivane
