#pragma once

// Notice: a short message to the player over the game ("Progress saved",
// "Progress could not be saved!", a sign-in result, a backup loaded). It
// shows its banner with the text for a few seconds of game time, then hides
// it; a newer notice replaces the one shown.

#include "engine/Component.hpp"

#include <string>

namespace tessivane {

class GameObject;
class Text;

class Notice : public Component {
public:
    static constexpr float ShownSeconds = 3.0f;

    GameObject* banner = nullptr; // set by the scene; hidden while nothing is shown
    Text* message = nullptr;      // set by the scene

    void Show(const std::string& text);
    void Update() override;

    bool showing() const { return m_left > 0.0f; }
    const std::string& shownText() const;

private:
    float m_left = 0.0f;
};

} // namespace tessivane
