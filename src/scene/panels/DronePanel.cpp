/*
 * Builds the drone's present: a shade over the whole screen and a pop-up that can show either
 * money or diamonds. Both kinds of content are created together and bound to GameManager, which
 * can then show the set that fits the present. Collecting pays out and hides both nodes, while the
 * ad button only arms the doubling and asks for the ad.
 */
#include "scene/panels/DronePanel.hpp"

#include "economy/GameManager.hpp"
#include "economy/RewardKind.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/Text.hpp"
#include "scene/ScenePieces.hpp"
#include "ui/TextManager.hpp"

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

// Returns the overlay before the pop-up, so that the shade lies behind it. Both start hidden and
// need switching on together.
std::vector<SceneNode> DronePanel::Nodes(const PanelContext& context) {
    const SceneParts& parts = context.parts;
    // Shared by the Collect and Take it buttons, so either way of leaving the pop-up pays the
    // present. It captures this and not the two pointers, which are still null here and are filled
    // when the nodes are built.
    const auto collect = [this, &parts] {
        parts.gameManager->DronePayOut();
        m_popUp->SetActive(false);
        m_overlay->SetActive(false);
    };
    std::vector<SceneNode> nodes;
    nodes.push_back(Panel("OverlayPanel", 0.0f, 0.0f, 1080.0f, 1920.0f, colour::kShade)
                        .Inactive()
                        .BindObject(Into(m_overlay), Into(&GameManager::overlayPanel)));
    // The cash and diamond icons share one place, as do the two particle systems. Neither icon is
    // hidden here, so one of them must be switched off before the pop-up is shown.
    nodes.push_back(
        Card("DronePopUp", 0.0f, 0.0f, 880.0f, 860.0f, colour::kCream)
            .Inactive()
            .BindObject(Into(m_popUp), Into(&GameManager::dronePopUp))
            .Children({
                Label("DroneTitle", 0.0f, 330.0f, 800.0f, 80.0f, "A drone dropped a present!",
                      Bold(46)),
                Disc("DroneGlow", 0.0f, 110.0f, 260.0f, colour::kCardBlue),
                Icon("DroneCashImage", 0.0f, 110.0f, 200.0f, "💰")
                    .BindObject(Into(&GameManager::cashImage)),
                Icon("DroneDiamondImage", 0.0f, 110.0f, 200.0f, "💎")
                    .BindObject(Into(&GameManager::diamondImage)),
                Label("DroneValue", 0.0f, -70.0f, 600.0f, 90.0f, {}, Bold(60, colour::kDeepGreen))
                    .Bind<Text>(Into(&TextManager::_droneValueRef)),
                Box("DroneDiamondParticle", 0.0f, 110.0f, 10.0f, 10.0f)
                    .With<ParticleSystem>(
                        [](ParticleSystem& p) { p.startColor = Color(0.4f, 0.8f, 1.0f, 1.0f); })
                    .Bind<ParticleSystem>(Into(&GameManager::diamondParticle)),
                Box("DroneCashParticle", 0.0f, 110.0f, 10.0f, 10.0f)
                    .With<ParticleSystem>(
                        [](ParticleSystem& p) { p.startColor = Color(1.0f, 0.85f, 0.3f, 1.0f); })
                    .Bind<ParticleSystem>(Into(&GameManager::cashParticle)),
                // The ad button (diamonds) and the collect button (money) are
                // never shown together, so they share the middle place.
                // Arms the doubling first, then shows the ad.
                CaptionButton("DroneAdButton", 0.0f, -215.0f, 360.0f, 110.0f, "Double it",
                              colour::kPurple)
                    .BindObject(Into(&GameManager::adButton))
                    .OnClick([&parts] {
                        // This press neither pays nor closes anything: the pop-up stays open, and
                        // the payout still goes through one of the collecting buttons.
                        parts.gameManager->DoubleDiamond(ToIndex(RewardKind::DroneDiamonds));
                        parts.gameManager->CallRewardedAd();
                    }),
                CaptionButton("DroneRetrieveButton", 0.0f, -215.0f, 360.0f, 110.0f, "Collect",
                              colour::kGreen)
                    .BindObject(Into(&GameManager::retrieveButton))
                    .OnClick(collect),
                CaptionButton("DroneCloseButton", 0.0f, -355.0f, 300.0f, 100.0f, "Take it",
                              colour::kMuted, 36)
                    .OnClick(collect),
            }));
    return nodes;
}

} // namespace tessivane
