#pragma once

// States for the save-record tests: a fresh one as a first start installs
// it, and a late-game one that holds every kind of value the record can
// carry (multi-word and negative BigInts, one BigInt in two members, absent
// values, texts beyond ASCII, missions in progress).

#include "state/GameData.hpp"

#include <nlohmann/json.hpp>

namespace tessivane::test {

GameData FreshState();
GameData LateState();
// The late state with its amounts of money in the game's range (the late
// state holds negative ones for the record's sake, which loading repairs).
GameData PlayableLateState();

// The whole state in the exact JSON form: every member, every storage word.
nlohmann::ordered_json Exact(const GameData& data);

} // namespace tessivane::test
