/*
 * Builds the notice banner near the top of the canvas and connects the play service to it. Nodes
 * describes a holder with a hidden banner inside. OnBuilt then gives the service a callback that
 * passes its text to Notice::Show; if the service or the notice is null, no callback is set.
 */
#include "scene/panels/NoticePanel.hpp"

#include "engine/Text.hpp"
#include "scene/ScenePieces.hpp"
#include "services/PlayService.hpp"
#include "ui/Notice.hpp"

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

std::vector<SceneNode> NoticePanel::Nodes(const PanelContext& context) {
    std::vector<SceneNode> nodes;
    // The Notice component sits on the holder and not on the banner, so hiding the banner leaves
    // the component's own object active.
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
    if (context.parts.playService != nullptr && context.parts.notice != nullptr) {
        Notice* notice = context.parts.notice;
        // The pointer is captured by value, so the callback does not lean on context, but the
        // Notice must live as long as the callback can be called.
        context.parts.playService->onNotice = [notice](const std::string& text) {
            notice->Show(text);
        };
    }
}

} // namespace tessivane
