#pragma once

// TaskButtonHandler: the card of the first mission slot (slot 0).

#include "goals/TaskCard.hpp"

namespace tessivane {

class TaskButtonHandler : public TaskCard {
public:
    TaskButtonHandler() : TaskCard(0) {}
};

} // namespace tessivane
