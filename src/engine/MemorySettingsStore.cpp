/*
 * Counts saves and reports success, as nothing leaves memory.
 */
#include "engine/MemorySettingsStore.hpp"

namespace tessivane {

bool MemorySettingsStore::Save() {
    ++m_saves;
    return true;
}

} // namespace tessivane
