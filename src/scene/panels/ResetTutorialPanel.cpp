/*
 * Builds the reset tutorial's layer: a dim panel, highlights over the things explained and two
 * text bubbles. Everything starts hidden and is bound to members of ResetTutorialScript, which can
 * then show and fill the parts. The player's taps go back to the script through PauseOff, from the
 * bubbles' next buttons and from the first highlight. OnBuilt adds a second way in, a game manager
 * callback that calls ContinueTutorial.
 */
#include "scene/panels/ResetTutorialPanel.hpp"

#include "economy/GameManager.hpp"
#include "economy/ResetManager.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "scene/ScenePieces.hpp"
#include "ui/ResetTutorialScript.hpp"

#include <utility>

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

// Both colours are partly transparent, so the element below stays visible through its highlight
// and the dim layer.
constexpr Color kHighlight{1.0f, 0.84f, 0.25f, 0.45f};
constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.45f};

// A highlight is a plain hidden card; it gets a Button only where the caller adds one, as the
// first highlight does.
SceneNode Highlight(std::string name, float x, float y, float width, float height,
                    BindingTarget<GameObject> target) {
    return Card(std::move(name), x, y, width, height, kHighlight)
        .Inactive()
        .BindObject(std::move(target));
}

// Filled by position in Nodes, so the order of the fields matters: frame, arrow and next have the
// same type, and swapping them would still compile. The script's names are shifted against these:
// its nextOne goes to arrow and its buttonOne to next.
struct BubbleTargets {
    BindingTarget<GameObject> frame;
    BindingTarget<Text> text;
    BindingTarget<GameObject> arrow;
    BindingTarget<GameObject> next;
    BindingTarget<Image> picture;
};

// A bubble with the picture it talks about (the tutorial's copy of the
// product or the avatar) beside its text, and its next control.
SceneNode Bubble(const std::string& key, float y, const std::string& picture, BubbleTargets into,
                 std::function<void()> next) {
    // The frame, arrow and next button start hidden one by one, so showing the frame alone gives a
    // bubble with text and picture but no way to go on until the other two are switched on as
    // well. The text starts empty and is filled through its binding.
    return Card("ResetTutorialBubble" + key, 0.0f, y, 1000.0f, 300.0f, colour::kCard)
        .Inactive()
        .BindObject(std::move(into.frame))
        .Children({
            Picture(picture, -420.0f, 40.0f, 110.0f, 110.0f).Bind<Image>(std::move(into.picture)),
            Label("ResetTutorialText" + key, 60.0f, 30.0f, 820.0f, 200.0f, {},
                  Plain(38, colour::kInk, TextAnchor::MiddleLeft))
                .Bind<Text>(std::move(into.text)),
            Label("ResetTutorialArrow" + key, 250.0f, -100.0f, 60.0f, 60.0f, "▶",
                  Bold(40, colour::kOrange))
                .Inactive()
                .BindObject(std::move(into.arrow)),
            CaptionButton("ResetTutorialNext" + key, 380.0f, -100.0f, 180.0f, 80.0f, "Next",
                          colour::kOrange, 36)
                .Inactive()
                .BindObject(std::move(into.next))
                .OnClick(std::move(next)),
        });
}

} // namespace

std::vector<SceneNode> ResetTutorialPanel::Nodes(const PanelContext& context) {
    const SceneParts& parts = context.parts;
    // Both bubbles get a copy of this action; the script is looked up at the tap, so its pointer
    // may be filled after Nodes returns.
    const auto next = [&parts] { parts.resetTutorial->PauseOff(); };
    using T = ResetTutorialScript;
    std::vector<SceneNode> nodes;
    // The dim layer is a node of its own beside the tutorial box, bound to a different member, so
    // it can be switched without touching the highlights and bubbles.
    nodes.push_back(Panel("ResetTutorialPanel", 0.0f, 0.0f, 1080.0f, 1920.0f, kDim)
                        .Inactive()
                        .BindObject(Into(&T::panel)));
    // The positions are copied by hand from the other panels and must move with them. The first
    // highlight, 290 by 130 at y = 570, frames the 250 by 96 reset button. The second spans 70 to
    // 450, around the target rows at 380, 260 and 140. The sixth has the exact place and size of
    // the reset window's name step.
    nodes.push_back(Box("ResetTutorial", 0.0f, 0.0f, 1080.0f, 1920.0f)
                        .Inactive()
                        .BindObject(Into(&T::tutorialObj))
                        .Children({
                            // Over the elements explained, where they are on the canvas.
                            Highlight("ResetTutorialHighlightOne", 0.0f, 570.0f, 290.0f, 130.0f,
                                      Into(&T::highlightOne))
                                .With<Button>()
                                .OnClick([&parts] {
                                    // Tapping the highlighted reset button opens the window.
                                    parts.reset->OpenResetMenu();
                                    // The window is opened before the script goes on, so the next
                                    // step finds it on screen. This is the same call that the next
                                    // buttons make.
                                    parts.resetTutorial->PauseOff();
                                }),
                            Highlight("ResetTutorialHighlightTwo", 0.0f, 260.0f, 920.0f, 380.0f,
                                      Into(&T::highlightTwo)),
                            Highlight("ResetTutorialHighlightThree", 0.0f, 10.0f, 920.0f, 100.0f,
                                      Into(&T::highlightThree)),
                            Highlight("ResetTutorialHighlightFive", 0.0f, -90.0f, 920.0f, 100.0f,
                                      Into(&T::highlightFive)),
                            Highlight("ResetTutorialHighlightSix", 0.0f, -415.0f, 920.0f, 330.0f,
                                      Into(&T::highlightSix)),
                            Highlight("ResetTutorialHighlightDiamond", 370.0f, 905.0f, 320.0f,
                                      110.0f, Into(&T::highlightDiamond)),
                            Highlight("ResetTutorialHighlightProfile", 0.0f, 720.0f, 1060.0f,
                                      160.0f, Into(&T::highlightProfile)),
                            Bubble("One", -700.0f, "ResetTutorialProduct",
                                   {Into(&T::textImageOne), Into(&T::textBoxOne), Into(&T::nextOne),
                                    Into(&T::buttonOne), Into(&T::playerProduct)},
                                   next),
                            Bubble("Two", 300.0f, "ResetTutorialAvatar",
                                   {Into(&T::textImageTwo), Into(&T::textBoxTwo), Into(&T::nextTwo),
                                    Into(&T::buttonTwo), Into(&T::playerAvatar)},
                                   next),
                        }));
    return nodes;
}

// Runs after the scene is built, when the script exists. The callback holds a copy of the script's
// pointer, so the script must outlive the game manager's use of it.
void ResetTutorialPanel::OnBuilt(const PanelContext& context) {
    ResetTutorialScript* tutorial = context.parts.resetTutorial;
    context.parts.gameManager->later.continueResetTutorial = [tutorial] {
        tutorial->ContinueTutorial();
    };
}

} // namespace tessivane
