#pragma once

// TutorialScreen: the scene objects of one tutorial screen. Any of them may
// be missing (screen 1 has no picture, highlight or arrow; only screens 4, 5
// and 8 have a second highlight and arrow).

namespace tessivane {

class GameObject;
class Text;

struct TutorialScreen {
    GameObject* screen = nullptr;
    Text* textBox = nullptr;
    GameObject* next = nullptr;   // the arrow beside the next button
    GameObject* button = nullptr; // the next button
    GameObject* imageBox = nullptr;
    GameObject* highlight = nullptr;
    GameObject* arrow = nullptr;
    GameObject* highlightTwo = nullptr;
    GameObject* arrowTwo = nullptr;
};

} // namespace tessivane
