#pragma once

// MemorySettingsStore: a settings store that lives in memory only (tests,
// headless runs). Counts its saves so tests can see when the game saved.

#include "engine/MapSettingsStore.hpp"

#include <cstddef>

namespace tessivane {

class MemorySettingsStore : public MapSettingsStore {
public:
    [[nodiscard]] bool Save() override;

    std::size_t saveCount() const noexcept { return m_saves; }

private:
    std::size_t m_saves = 0;
};

} // namespace tessivane
