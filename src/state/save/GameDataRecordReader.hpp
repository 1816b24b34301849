#pragma once

// GameDataRecordReader: reads a save record back into a GameData.
//
// The stream is untrusted. The codec refuses a malformed stream
// (nrbf::FormatError); this reader then checks that the graph is a save
// record: the root is a GameData, each of the seven classes has every
// member it declares, and every member has the declared type and holds a
// value of that type (SaveRecordError, naming class, member, expected and
// found). The record may come from any writer of the same shape: record
// order, reference numbering and the library name may differ.
//
// Values are taken as stored. Objects keep their identity: members that
// refer to one BigInt or one array refer to one handle afterwards.

#include "base/nrbf/Value.hpp"
#include "state/GameData.hpp"

#include <cstdint>
#include <span>

namespace tessivane {

class GameDataRecordReader {
public:
    GameDataRecordReader() = delete;

    [[nodiscard]] static GameData Read(std::span<const std::uint8_t> bytes);
    [[nodiscard]] static GameData FromGraph(const nrbf::Value& root);
};

} // namespace tessivane
