#include "state/save/SaveRecordText.hpp"

#include "base/Base64.hpp"
#include "base/FormatException.hpp"
#include "state/save/GameDataRecordReader.hpp"
#include "state/save/GameDataRecordWriter.hpp"
#include "state/save/SaveRecordLimits.hpp"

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
    // One buffer per thread for the decoded bytes; one that an unusually
    // large record grew is given back afterwards.
    thread_local std::vector<std::uint8_t> bytes;
    struct ReleaseIfLarge {
        std::vector<std::uint8_t>& buffer;
        ~ReleaseIfLarge() {
            constexpr std::size_t Kept = 256 * 1024;
            if (buffer.capacity() > Kept) {
                std::vector<std::uint8_t>().swap(buffer);
            }
        }
    } const release{bytes};
    try {
        Base64::DecodeInto(text, bytes);
    } catch (const FormatException&) {
        if (std::none_of(text.begin(), text.end(), IsSpace)) {
            throw;
        }
        std::string compact;
        compact.reserve(text.size());
        std::copy_if(text.begin(), text.end(), std::back_inserter(compact),
                     [](char c) { return !IsSpace(c); });
        Base64::DecodeInto(compact, bytes);
    }
    SaveRecordLimits::CheckRecordSize(bytes.size());
    return GameDataRecordReader::Read(bytes);
}

bool SaveRecordText::IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), IsSpace);
}

} // namespace tessivane
