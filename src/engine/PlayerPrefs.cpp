/*
 * Each call is passed on to whichever store Backing holds at that moment, so a swap by Install
 * takes effect from the next call.
 */
#include "engine/PlayerPrefs.hpp"

#include "engine/MemorySettingsStore.hpp"

namespace tessivane {

namespace {

std::shared_ptr<ISettingsStore>& Backing() {
    // Created on first use, so calls made before any Install already find a store.
    static std::shared_ptr<ISettingsStore> store = std::make_shared<MemorySettingsStore>();
    return store;
}

} // namespace

bool PlayerPrefs::HasKey(std::string_view key) {
    return store().HasKey(key);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
    return store().GetString(key, fallback);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    store().SetString(key, value);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    store().DeleteAll();
}
bool PlayerPrefs::Save() {
    return store().Save();
}

void PlayerPrefs::Install(std::shared_ptr<ISettingsStore> installed) {
    // Values are neither copied nor saved from the old store, and references obtained from store()
    // may dangle once its last owner lets go.
    Backing() = installed ? std::move(installed) : std::make_shared<MemorySettingsStore>();
}

ISettingsStore& PlayerPrefs::store() {
    return *Backing();
}

void PlayerPrefs::Reset() {
    Install(nullptr);
}

} // namespace tessivane
