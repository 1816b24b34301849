#pragma once

// TaskButtonHandlerTwo: the card of the second mission slot (slot 1).

#include "goals/TaskCard.hpp"

namespace tessivane {

class TaskButtonHandlerTwo : public TaskCard {
public:
    TaskButtonHandlerTwo() : TaskCard(1) {}
};

} // namespace tessivane
