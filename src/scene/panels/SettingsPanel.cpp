/*
 * Builds the settings page and keeps its two sound switches in step with their sliders. Each
 * switch is a slider with a toggle button beside it, and the slider's value is what decides
 * between on and off. The nodes bind the same slider to this panel and to MenuHandler, so both
 * work on one object. OnBuilt adds the listeners and then draws each switch from its slider's
 * value. The other buttons pass straight on to the game manager, the play service or the save text
 * menu.
 */
#include "scene/panels/SettingsPanel.hpp"

#include "economy/GameManager.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Slider.hpp"
#include "engine/Text.hpp"
#include "growth/FloorManager.hpp"
#include "scene/ScenePieces.hpp"
#include "scene/panels/Modal.hpp"
#include "services/PlayService.hpp"
#include "ui/MenuHandler.hpp"
#include "ui/SaveTextMenu.hpp"
#include "ui/TextManager.hpp"

#include <utility>

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

constexpr TextAnchor kLeft = TextAnchor::MiddleLeft;

// Exactly 0.5 counts as off. The listeners in OnBuilt make the same comparison, so a change here
// has to be made there too, or a switch could start out in one state and be redrawn in the other.
bool IsOn(const Slider& slider) {
    return slider.value() > 0.5f;
}

} // namespace

// Draws a state that has already been decided: it moves the knob and rewrites the toggle button,
// but changes neither the slider's value nor the track's colour. It can therefore be called from a
// slider listener without setting off another change.
void SettingsPanel::Switch::Show(bool on) const {
    // The knob is 66 wide on a track of 170, so at 45 its edge stands at 78, which leaves 7 to the
    // track's end on either side. SwitchRow places the knob at the same 45, the position for on.
    constexpr float kKnobTravel = 45.0f;
    // The track and the knob take the colour scheme's switch colours (FloorManager).
    knob->transform.anchoredPosition.x = on ? kKnobTravel : -kKnobTravel;
    toggle->color = on ? colour::kGreen : colour::kMuted;
    caption->text = on ? "On" : "Off";
}

// The key serves as the visible label and as the stem of the object names: "Music" gives
// "MusicRow", "MusicSlider" and "MusicToggleButton". Changing the word on the screen through it
// would rename the objects too. The slider is bound twice, to the switch and to the caller's
// target. The bindings refer to the members of parts, so the Switch must live on after this call;
// here it is a member of the panel.
SceneNode SettingsPanel::SwitchRow(const std::string& key, float y, const std::string& glyph,
                                   Switch& parts, const BindingTarget<Slider>& slider,
                                   const SwitchPaint& paint, std::function<void()> toggle) {
    const std::string toggleName = key + "ToggleButton";
    return Card(key + "Row", 0.0f, y, 880.0f, 150.0f, colour::kCardBlue)
        .Children({
            Icon(key + "Icon", -370.0f, 0.0f, 90.0f, glyph),
            Label(key + "Label", -170.0f, 0.0f, 260.0f, 70.0f, key, Bold(44, colour::kInk, kLeft)),
            Card(key + "Slider", 110.0f, 0.0f, 170.0f, 80.0f, colour::kGreen)
                .With<Slider>([](Slider& s) {
                    // With whole numbers a drag lands clearly on one side of the 0.5 that
                    // separates on from off.
                    s.wholeNumbers = true;
                    // The row is described as on throughout: value 1, knob at 45, caption "On".
                    // Setting the value without notice keeps this starting state from passing for
                    // a choice of the player; OnBuilt redraws the switch from the value the slider
                    // has by then.
                    s.SetValueWithoutNotify(1.0f);
                })
                .Bind<Slider>(Into(parts.slider), slider)
                .Bind<Image>(Into(parts.track), paint.background)
                .Child(Disc(key + "SliderKnob", 45.0f, 0.0f, 66.0f, colour::kWhite)
                           .BindObject(Into(parts.knob))
                           .Bind<Image>(paint.handle)),
            // A caption button whose caption the switch rewrites.
            Card(toggleName, 315.0f, 0.0f, 180.0f, 100.0f, colour::kGreen)
                .With<Button>()
                .Bind<Image>(Into(parts.toggle))
                .OnClick(std::move(toggle))
                .Child(Label(toggleName + "Caption", 0.0f, 0.0f, 156.0f, 84.0f, "On",
                             Bold(40, colour::kWhite))
                           .Bind<Text>(Into(parts.caption))),
        });
}

std::vector<SceneNode> SettingsPanel::Nodes(const PanelContext& context) {
    SceneParts& parts = context.parts;
    std::vector<SceneNode> nodes;
    // The page hands its own object to parts.settingsPanel, and the close button only switches
    // that object off; it saves nothing. The clicks reach the other parts through SceneParts when
    // pressed, so those parts may be created after this page is described.
    nodes.push_back(
        Modal("SettingsPanel", "SettingsCard", 960.0f, 1400.0f, colour::kCream,
              {
                  Label("SettingsTitle", 0.0f, 620.0f, 800.0f, 100.0f, "Settings", Bold(64)),
                  SwitchRow("Music", 450.0f, "🎵", m_music, Into(&MenuHandler::musicSlider),
                            {Into(&FloorManager::_musicBg), Into(&FloorManager::_musicHandler)},
                            [&parts] { parts.menu->MusicToggle(); }),
                  SwitchRow("Sound", 290.0f, "🔊", m_sound, Into(&MenuHandler::soundSlider),
                            {Into(&FloorManager::_soundBg), Into(&FloorManager::_soundHandler)},
                            [&parts] { parts.menu->SoundToggle(); }),
                  Card("ServiceRow", 0.0f, 130.0f, 880.0f, 150.0f, colour::kCardBlue)
                      .Children({
                          Label("ServiceLoginText", -200.0f, 28.0f, 420.0f, 60.0f,
                                "Sign in with:", Bold(38, colour::kInk, kLeft))
                              .Bind<Text>(Into(&TextManager::_serviceLoginText)),
                          // Who is signed in (empty while signed out).
                          Label("ServicePlayerName", -200.0f, -34.0f, 420.0f, 56.0f, {},
                                Plain(36, colour::kMuted, kLeft))
                              .Bind<Text>(Into(&TextManager::_servicePlayerName)),
                          // "Sign in" or "Sign out", as the label says.
                          Card("SignInButton", 250.0f, 0.0f, 320.0f, 100.0f, colour::kPurple)
                              .With<Button>()
                              .OnClick([&parts] { parts.gameManager->LogInOrLogOut(); })
                              .Child(Label("SignInButtonCaption", 0.0f, 0.0f, 296.0f, 84.0f,
                                           "Sign in", Bold(40, colour::kWhite))
                                         .Bind<Text>(Into(&TextManager::_serviceLoginButtonText))),
                      }),
                  CaptionButton("SaveProgressButton", -215.0f, -20.0f, 410.0f, 110.0f,
                                "Save progress", colour::kGreen, 40)
                      .OnClick([&parts] { parts.gameManager->OnSaveProgress(); }),
                  CaptionButton("LoadProgressButton", 215.0f, -20.0f, 410.0f, 110.0f,
                                "Load progress", colour::kDeepGreen, 40)
                      .OnClick([&parts] { parts.gameManager->OnLoadProgress(); }),
                  // The save as text: the stored record to the clipboard, or a pasted one in.
                  CaptionButton("ExportSaveButton", -215.0f, -160.0f, 410.0f, 110.0f, "Export",
                                colour::kPurple, 40)
                      .OnClick([&parts] { parts.saveText->OpenExport(); }),
                  CaptionButton("ImportSaveButton", 215.0f, -160.0f, 410.0f, 110.0f, "Import",
                                colour::kPurple, 40)
                      .OnClick([&parts] { parts.saveText->OpenImport(); }),
                  CaptionButton("AchievementsButton", 0.0f, -300.0f, 640.0f, 100.0f,
                                "🏆 Achievements", colour::kPurple, 40)
                      .OnClick([&parts] { parts.playService->ShowAchievementsUI(); }),
                  Label("SettingsVersionText", 0.0f, -410.0f, 800.0f, 56.0f, {},
                        Plain(32, colour::kMuted))
                      .Bind<Text>(Into(&TextManager::SettingsVersionText)),
                  CaptionButton("SettingsCloseButton", 0.0f, -560.0f, 500.0f, 110.0f, "Close",
                                colour::kOrange)
                      .OnClick([&parts] { parts.settingsPanel->SetActive(false); }),
              })
            .BindObject(Into(parts.settingsPanel)));
    return nodes;
}

// Needs the built scene with the menu, the floor manager and both sliders in place, as none of
// them is checked for null.
void SettingsPanel::OnBuilt(const PanelContext& context) {
    MenuHandler* menu = context.parts.menu;
    FloorManager* floors = context.parts.floorManager;
    // The toggles recolour their switch through the menu; a drag of the slider does it here.
    menu->colorSwap.AddListener(
        [floors](bool on, std::int32_t which) { floors->ColorSwap(on, which); });
    // The menu takes over the new value first, then the switch is redrawn and the track
    // recoloured. Show leaves the track alone, so without the ColorSwap call a drag would move the
    // knob and keep the old colour. The listener holds this, so the panel must live as long as the
    // slider.
    m_music.slider->onValueChanged.AddListener([this, menu, floors](float value) {
        menu->ChangeMusicValue();
        m_music.Show(value > 0.5f);
        floors->ColorSwap(value > 0.5f, MenuHandler::MusicSwitch);
    });
    // The same steps for the other switch. The slider, the Switch and the constant given to
    // ColorSwap have to belong together, or a drag here would redraw or recolour the music row.
    m_sound.slider->onValueChanged.AddListener([this, menu, floors](float value) {
        menu->ChangeSoundValue();
        m_sound.Show(value > 0.5f);
        floors->ColorSwap(value > 0.5f, MenuHandler::SoundSwitch);
    });
    // Listeners run only on a change, so the first picture is drawn by hand. A slider that stands
    // at 0 by now gets its knob at -45 and the caption "Off" in place of the "On" it was built
    // with.
    m_music.Show(IsOn(*m_music.slider));
    m_sound.Show(IsOn(*m_sound.slider));
}

} // namespace tessivane
