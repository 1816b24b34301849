#pragma once

// TaskButtonHandlerThree: the card of the third mission slot (slot 2).

#include "goals/TaskCard.hpp"

namespace tessivane {

class TaskButtonHandlerThree : public TaskCard {
public:
    TaskButtonHandlerThree() : TaskCard(2) {}
};

} // namespace tessivane
