#include "state/SaveRecordText.hpp"

#include "base/Base64.hpp"
#include "state/GameDataRecordReader.hpp"
#include "state/GameDataRecordWriter.hpp"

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
    if (std::none_of(text.begin(), text.end(), IsSpace)) {
        return GameDataRecordReader::Read(Base64::Decode(text));
    }
    std::string compact;
    compact.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
                 [](char c) { return !IsSpace(c); });
    return GameDataRecordReader::Read(Base64::Decode(compact));
}

bool SaveRecordText::IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsSpace);
}

} // namespace tessivane
