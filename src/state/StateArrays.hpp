#pragma once

// The array types of the game state.
//
// An array in the state is one shared, mutable object that may be absent:
// copying a record copies the handle, so every copy sees the same elements,
// and a changed element is seen through every copy. A null handle is an
// absent array.

#include <memory>
#include <vector>

namespace tessivane {

struct MissionInfo;

using BoolArray = std::shared_ptr<std::vector<bool>>;
using MissionArray = std::shared_ptr<std::vector<MissionInfo>>;

} // namespace tessivane
