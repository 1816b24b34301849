/*
 * Builds the line for refused presses and the banner for short notices, and routes the play
 * service's messages to the banner. The warning's label is bound both to the text manager, which
 * writes it, and to its backing. The banner is driven by a Notice component that OnBuilt links to
 * the service once both exist.
 */
#include "scene/panels/NoticePanel.hpp"

#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "scene/ScenePieces.hpp"
#include "scene/TextBacking.hpp"
#include "services/PlayService.hpp"
#include "ui/Notice.hpp"
#include "ui/TextManager.hpp"

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

// The warning line of refused presses: in the strip between the profile card
// and the top of an open bottom menu, so it reads over the menu that was
// pressed. Presses go through it to what it covers.
SceneNode WarningLine() {
    // A constant expression, so the lambda below can use its value without capturing it.
    constexpr float kBackingOpacity = 0.9f;
    // The card starts fully transparent, so no empty bar is seen; the opacity is handed to
    // TextBacking instead.
    return Card("WarningBacking", 0.0f, 595.0f, 1000.0f, 108.0f, colour::kNavyDeep.WithAlpha(0.0f))
        .Configure<Image>([](Image& image) { image.raycastTarget = false; })
        .With<TextBacking>([](TextBacking& backing) { backing.opacity = kBackingOpacity; })
        .Child(Label("WarningText", 0.0f, 0.0f, 960.0f, 80.0f, {},
                     Bold(38, Color(1.0f, 0.82f, 0.3f, 1.0f)))
                   .Bind<Text>(Into(&TextManager::warningTextBox), Into(&TextBacking::text)));
}

} // namespace

std::vector<SceneNode> NoticePanel::Nodes(const PanelContext& context) {
    std::vector<SceneNode> nodes;
    nodes.push_back(WarningLine());
    // The component sits on a box that stays active while only the banner inside starts hidden.
    // The banner spans heights 485 to 635 and the warning 541 to 649, so they overlap when both
    // are shown.
    nodes.push_back(Box("Notices", 0.0f, 560.0f, 960.0f, 150.0f)
                        .With<Notice>(Into(context.parts.notice))
                        .Children({
                            Card("NoticeBanner", 0.0f, 0.0f, 960.0f, 150.0f, colour::kNavy)
                                .Inactive()
                                .BindObject(Into(&Notice::banner))
                                .Children({
                                    Label("NoticeText", 0.0f, 0.0f, 900.0f, 120.0f, {},
                                          Bold(42, colour::kWhite))
                                        .Bind<Text>(Into(&Notice::message)),
                                }),
                        }));
    return nodes;
}

void NoticePanel::OnBuilt(const PanelContext& context) {
    // If either is absent, the service's callback is left as it was.
    if (context.parts.playService != nullptr && context.parts.notice != nullptr) {
        Notice* notice = context.parts.notice;
        context.parts.playService->onNotice = [notice](const std::string& text) {
            notice->Show(text);
        };
    }
}

} // namespace tessivane
