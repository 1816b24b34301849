/*
 * Builds the welcome-back window, hidden at first, and connects it to the offline handler and the
 * game manager. The build fills the shade pointer, and OnBuilt then derives the window from it and
 * installs the callbacks, so that order has to be kept. The ad button and the reward listener meet
 * only through the reward kind OfflineMoney.
 */
#include "scene/panels/OfflineWindowPanel.hpp"

#include "economy/GameManager.hpp"
#include "economy/OfflineHandler.hpp"
#include "economy/RewardKind.hpp"
#include "engine/Text.hpp"
#include "scene/ScenePieces.hpp"
#include "scene/panels/Modal.hpp"
#include "ui/TextManager.hpp"

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

std::vector<SceneNode> OfflineWindowPanel::Nodes(const PanelContext& context) {
    const SceneParts& parts = context.parts;
    std::vector<SceneNode> nodes;
    // The shade goes to the panel and also to the handler as its overlayPanel, so either of them
    // can switch it.
    nodes.push_back(
        Modal("OfflineShade", "OfflineWindow", 880.0f, 820.0f, colour::kCream,
              {
                  Icon("OfflineIcon", 0.0f, 290.0f, 150.0f, "🌙"),
                  Label("OfflineTitle", 0.0f, 170.0f, 800.0f, 80.0f, "Welcome back!", Bold(56)),
                  Label("OfflineCaption", 0.0f, 90.0f, 800.0f, 56.0f,
                        "While you were away your company made", Plain(36, colour::kMuted)),
                  Label("OfflineCash", 0.0f, 0.0f, 760.0f, 100.0f, {}, Bold(72, colour::kDeepGreen))
                      .Bind<Text>(Into(&TextManager::totalOffCash)),
                  Label("OfflineTimeCaption", -120.0f, -90.0f, 360.0f, 56.0f,
                        "Time paid:", Plain(36, colour::kMuted)),
                  Label("OfflineTime", 160.0f, -90.0f, 260.0f, 56.0f, {}, Bold(40))
                      .Bind<Text>(Into(&TextManager::totalOffTime)),
                  // Arms the reward first, then shows the ad.
                  CaptionButton("OfflineAdButton", -200.0f, -260.0f, 360.0f, 120.0f, "Triple it",
                                colour::kPurple)
                      .BindObject(Into(&OfflineHandler::adButton))
                      .OnClick([&parts] {
                          // The kind must be the one that OnBuilt listens for, or the finished ad
                          // would not reach the handler.
                          parts.gameManager->OfflineMoneyBonus(ToIndex(RewardKind::OfflineMoney));
                          parts.gameManager->CallRewardedAd();
                      }),
                  CaptionButton("OfflineCollectButton", 200.0f, -260.0f, 360.0f, 120.0f, "Collect",
                                colour::kGreen)
                      .OnClick([this, &parts] {
                          parts.offline->CloseWindow();
                          // The window is a child of the shade, but its own flag is turned off as
                          // well. From then on, showing the shade alone would leave it empty; both
                          // objects have to be activated.
                          m_window->SetActive(false);
                          m_shade->SetActive(false);
                      }),
              })
            .BindObject(Into(m_shade), Into(&OfflineHandler::overlayPanel)));
    return nodes;
}

void OfflineWindowPanel::OnBuilt(const PanelContext& context) {
    const SceneParts& parts = context.parts;
    // Modal returns the shade's node, so the card inside it cannot be bound directly. It is the
    // shade's one child and therefore has index 0.
    m_window = m_shade->GetChild(0);
    parts.offline->offlineMenuScreen = m_window;
    OfflineHandler* offline = parts.offline;
    GameManager::LaterParts& later = parts.gameManager->later;
    // Both callbacks keep the raw handler pointer, so the handler must live as long as the manager
    // can call them.
    later.checkOffMoney = [offline] { offline->CheckOffMoney(); };
    later.checkTimeOff = [offline] { offline->CheckTimeOff(); };
    // The countdowns that go on while the game is away.
    offline->PlugInFranchises(parts.franchises);
    offline->PlugInDiceBoard(parts.diamondShop);
    offline->PlugInFloorTimer(parts.floorTimer);
    offline->PlugInBonusTimer(parts.bonus);
    // Runs when the reward is granted, not when the button is pressed, so the offer stays
    // unchanged if no reward comes.
    parts.gameManager->Rewarded(RewardKind::OfflineMoney).AddListener([offline] {
        offline->DoubleCash();
    });
}

} // namespace tessivane
