#pragma once

// GameDataRecordEmitter: writes the save record's bytes straight from a
// GameData, without building the general object graph first.
//
// A save runs often enough that the graph's allocations matter, so this
// writer walks the state itself and follows the general writer's rules
// record for record: ids in order of first encounter (a lookup consumes a
// number unless it repeats the lookup just before), the library announced
// before the root, value records inline with negative ids, metadata once per
// class, reference objects afterwards in first-in first-out order. Its
// bytes are those of nrbf::Writer for GameDataRecordWriter::ToGraph, which
// the tests check.

#include "state/GameData.hpp"
#include "state/save/SaveRecordSchema.hpp"

#include <cstdint>
#include <vector>

namespace tessivane {

class GameDataRecordEmitter {
public:
    GameDataRecordEmitter() = delete;

    // Appends the record of `data` to `out`.
    static void Emit(const GameData& data, const SaveRecordSchema& schema,
                     std::vector<std::uint8_t>& out);
};

} // namespace tessivane
