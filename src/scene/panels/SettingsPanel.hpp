#pragma once

// SettingsPanel: music and sound switches, sign-in, saving and loading
// (the cloud slot), the achievements screen, the version.

#include "scene/ScenePanel.hpp"

#include <string>

namespace tessivane {

class Image;
class Slider;
class Text;

class SettingsPanel final : public ScenePanel {
public:
    std::vector<SceneNode> Nodes(const PanelContext& context) override;
    void OnBuilt(const PanelContext& context) override;

private:
    // An on/off switch: a whole-number slider with a knob, and its toggle
    // button.
    struct Switch {
        Slider* slider = nullptr;
        Image* track = nullptr;
        GameObject* knob = nullptr;
        Image* toggle = nullptr;
        Text* caption = nullptr;

        // Draws the switch on or off.
        void Show(bool on) const;
    };

    // Where the colour scheme paints a switch: its track and its knob.
    struct SwitchPaint {
        BindingTarget<Image> background;
        BindingTarget<Image> handle;
    };

    static SceneNode SwitchRow(const std::string& key, float y, const std::string& glyph,
                               Switch& parts, const BindingTarget<Slider>& slider,
                               const SwitchPaint& paint, std::function<void()> toggle);

    Switch m_music;
    Switch m_sound;
};

} // namespace tessivane
