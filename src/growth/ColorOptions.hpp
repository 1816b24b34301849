#pragma once

// ColorOptions: one colour's entry in the customisation menu. While the
// colour is locked its question mark shows; once unlocked its choice control
// shows instead, and that control's group opacity marks the selection.

namespace tessivane {

class GameObject;

struct ColorOptions {
    GameObject* questionMark = nullptr;
    GameObject* colorUnlocked = nullptr;
};

} // namespace tessivane
