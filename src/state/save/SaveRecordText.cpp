#include "state/save/SaveRecordText.hpp"

#include "base/Base64.hpp"
#include "base/FormatException.hpp"
#include "state/save/GameDataRecordReader.hpp"
#include "state/save/GameDataRecordWriter.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tessivane {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

} // namespace

std::string SaveRecordText::Encode(const GameData& data, std::string_view moduleName) {
    // The writer keeps one buffer per thread: a save runs every few minutes
    // but should not allocate its bytes anew each time.
    thread_local std::vector<std::uint8_t> bytes;
    GameDataRecordWriter(moduleName).WriteTo(data, bytes);
    return Base64::Encode(bytes);
}

GameData SaveRecordText::Decode(std::string_view text) {
    // The stored text has no white space, so the strict decoder comes first;
    // only a text that fails it and holds white space is compacted.
    std::vector<std::uint8_t> bytes;
    try {
        bytes = Base64::Decode(text);
    } catch (const FormatException&) {
        if (std::none_of(text.begin(), text.end(), IsSpace)) {
            throw;
        }
        std::string compact;
        compact.reserve(text.size());
        std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
                     [](char c) { return !IsSpace(c); });
        bytes = Base64::Decode(compact);
    }
    return GameDataRecordReader::Read(bytes);
}

bool SaveRecordText::IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsSpace);
}

} // namespace tessivane
