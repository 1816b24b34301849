#include "web/LocalStorageSlots.hpp"

#include <cstdlib>
#include <emscripten.h>
#include <memory>

// The bodies are JavaScript, not formatted as C++.
// clang-format off
// NOLINTBEGIN: the macros declare JavaScript functions.
// A copy of the slot's text made with malloc (freed by the caller), or null.
EM_JS(char*, tv_storage_read, (const char* name), {
    let text = null;
    try {
        text = window.localStorage.getItem(UTF8ToString(name));
    } catch (error) {
        text = null;
    }
    if (text == null)
        return 0;
    const bytes = lengthBytesUTF8(text) + 1;
    const copy = _malloc(bytes);
    stringToUTF8(text, copy, bytes);
    return copy;
});
EM_JS(int, tv_storage_write, (const char* name, const char* text, int length), {
    try {
        window.localStorage.setItem(UTF8ToString(name), UTF8ToString(text, length));
        return 1;
    } catch (error) {
        return 0;
    }
});
EM_JS(void, tv_storage_remove, (const char* name), {
    try {
        window.localStorage.removeItem(UTF8ToString(name));
    } catch (error) {
    }
});
// NOLINTEND
// clang-format on

namespace tessivane {

std::optional<std::string> LocalStorageSlots::Read(std::string_view name) const {
    const std::unique_ptr<char, decltype(&std::free)> text(
        tv_storage_read(std::string(name).c_str()), &std::free);
    if (!text) {
        return std::nullopt;
    }
    return std::string(text.get());
}

bool LocalStorageSlots::Write(std::string_view name, std::string_view text) {
    const std::string copy(text);
    return tv_storage_write(std::string(name).c_str(), copy.c_str(),
                            static_cast<int>(copy.size())) != 0;
}

void LocalStorageSlots::Remove(std::string_view name) {
    tv_storage_remove(std::string(name).c_str());
}

} // namespace tessivane
