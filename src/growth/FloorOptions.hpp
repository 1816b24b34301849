#pragma once

// FloorOptions: one office floor's entry in the customisation menu: the
// question mark shown while the floor is locked, the choice control shown
// once it is open, and the object whose group opacity marks the selection.

namespace tessivane {

class GameObject;

struct FloorOptions {
    GameObject* questionMark = nullptr;
    GameObject* floorUnlocked = nullptr;
    GameObject* alphaChanger = nullptr;
};

} // namespace tessivane
