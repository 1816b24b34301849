#pragma once

// StateFields: every stored field of a GameData, by name, for table-driven
// checks of whole states.
//
// Each field can be read as text ("true", "12", "5.5", "\"name\"", "null",
// "[1,0,0]") and set to a value of its own that differs from a fresh game's
// (Scramble), so that a test can tell a carried value from a restored one.

#include "state/GameData.hpp"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tessivane::test {

struct StateField {
    std::string name;
    std::function<std::string(const GameData&)> read;
    std::function<void(GameData&, int)> scramble;
};

// gameInfo.*, floorInfo.*, mission[0..2].*, and whichFloor, onScreenFloor, lastLogin.
const std::vector<StateField>& AllStateFields();

// Every field as text, by name.
std::map<std::string, std::string> Snapshot(const GameData& data);

// Sets every field to a distinctive value (numbers unique per field, flags
// flipped, texts and arrays of their own). The state must hold three slots.
void Scramble(GameData& data);

} // namespace tessivane::test
