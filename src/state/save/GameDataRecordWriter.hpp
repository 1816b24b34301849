#pragma once

// GameDataRecordWriter: writes a GameData as the save record, an MS-NRBF
// stream with a GameData root.
//
// Every member is written as it stands: BigInt storages with all their
// allocated words, absent values as nulls. Objects keep their identity: one
// BigInt or array held by several members is one record that the others
// refer to, and equal texts are written once and referred to afterwards.

#include "base/nrbf/Value.hpp"
#include "state/GameData.hpp"
#include "state/save/SaveRecordSchema.hpp"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tessivane {

class GameDataRecordWriter {
public:
    explicit GameDataRecordWriter(
        std::string_view moduleName = SaveRecordSchema::DefaultModuleName);

    // The object graph of the record (root: the GameData class instance).
    nrbf::Value ToGraph(const GameData& data) const;

    // The record's bytes (written straight from the state; equal to
    // nrbf::Writer::Write(ToGraph(data))).
    std::vector<std::uint8_t> Write(const GameData& data) const;
    // The same, into `out` (cleared first; reuse it to avoid allocations).
    void WriteTo(const GameData& data, std::vector<std::uint8_t>& out) const;

    const SaveRecordSchema& Schema() const noexcept { return *m_schema; }

private:
    std::shared_ptr<const SaveRecordSchema> m_schema;
};

} // namespace tessivane
