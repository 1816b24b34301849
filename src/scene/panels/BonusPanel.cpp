/*
 * Builds the dialog in which watching ads extends the double income in up to three stages. Nodes
 * lays out the dialog and binds its pictures, icons, clock and ad button into BonusTimer. The ad
 * button arms a stage and asks for an ad through GameManager; when the reward arrives, the
 * listener added in OnBuilt sets the timer. Nodes must run and its bindings be filled before
 * OnBuilt, which publishes m_panel and uses the bound parts.
 */
#include "scene/panels/BonusPanel.hpp"

#include "economy/GameManager.hpp"
#include "economy/RewardKind.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/Text.hpp"
#include "rewards/BonusTimer.hpp"
#include "scene/panels/Modal.hpp"
#include "state/GameData.hpp"

#include <string>

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

// The icons under stages 2 and 3 are placed from this too, at 60 - 110 = -50, so they move with
// the cards.
constexpr float kStageY = 60.0f;
constexpr double kSecondsPerMinute = 60.0;
constexpr double kSecondsPerHour = 3600.0;

// A stage's length as its caption says it: whole minutes.
std::string Minutes(double seconds) {
    // The cast cuts off part minutes: 1800 and 1830 seconds both read "30 min".
    return std::to_string(static_cast<int>(seconds / kSecondsPerMinute)) + " min";
}

// The longest bonus, all three stages bought: whole hours.
std::string LongestBonus() {
    // Summed from the timer's own constants, so the hint follows them; a total of 9000 seconds
    // would read "2 hours".
    const double seconds = BonusTimer::kFirstStageSeconds + BonusTimer::kSecondStageSeconds +
                           BonusTimer::kThirdStageSeconds;
    return std::to_string(static_cast<int>(seconds / kSecondsPerHour)) + " hours";
}
constexpr float kStageSpacing = 260.0f;

// A stage's picture, white until the stage is bought.
SceneNode Stage(int number, const std::string& length, const BindingTarget<Image>& picture) {
    const std::string name = "BonusStage" + std::to_string(number);
    // Centres the row on stage 2: stages 1, 2 and 3 stand at -260, 0 and 260.
    const float x = static_cast<float>(number - 2) * kStageSpacing;
    return Card(name, x, kStageY, 220.0f, 160.0f, colour::kWhite)
        .Bind<Image>(picture)
        .Child(Label(name + "Caption", 0.0f, 0.0f, 200.0f, 70.0f, length, Bold(40)));
}

} // namespace

std::vector<SceneNode> BonusPanel::Nodes(const PanelContext& context) {
    // The ad button's handler keeps a reference to these parts and reads gameManager only when
    // pressed, so the slot may still be empty here.
    const SceneParts& parts = context.parts;
    std::vector<SceneNode> nodes;
    // The lock and movie icons of a stage share one position and only the locks start active;
    // showing both would draw one over the other.
    nodes.push_back(
        Modal(
            "BonusPanel", "BonusCard", 900.0f, 900.0f, colour::kCream,
            {
                Label("BonusTitle", 0.0f, 320.0f, 800.0f, 80.0f, "Double income", Bold(50)),
                Label("BonusHint", 0.0f, 240.0f, 800.0f, 60.0f,
                      "Watch an ad for each stage, up to " + LongestBonus(),
                      Plain(32, colour::kMuted)),
                Stage(1, Minutes(BonusTimer::kFirstStageSeconds), Into(&BonusTimer::bonusButton1)),
                Stage(2, "+" + Minutes(BonusTimer::kSecondStageSeconds),
                      Into(&BonusTimer::bonusButton2)),
                Stage(3, "+" + Minutes(BonusTimer::kThirdStageSeconds),
                      Into(&BonusTimer::bonusButton3)),
                Icon("BonusLock2", 0.0f, kStageY - 110.0f, 60.0f, "🔒")
                    .BindObject(Into(&BonusTimer::lockIcon2)),
                Icon("BonusLock3", kStageSpacing, kStageY - 110.0f, 60.0f, "🔒")
                    .BindObject(Into(&BonusTimer::lockIcon3)),
                Icon("BonusMovie2", 0.0f, kStageY - 110.0f, 60.0f, "🎬")
                    .Inactive()
                    .BindObject(Into(&BonusTimer::movieIcon2)),
                Icon("BonusMovie3", kStageSpacing, kStageY - 110.0f, 60.0f, "🎬")
                    .Inactive()
                    .BindObject(Into(&BonusTimer::movieIcon3)),
                Label("BonusTime", 0.0f, -150.0f, 600.0f, 90.0f, "00:00:00",
                      Bold(64, colour::kDeepGreen))
                    .Bind<Text>(Into(&BonusTimer::timeText)),
                // Arms the next stage first, then shows the ad.
                CaptionButton("BonusAdButton", 0.0f, -270.0f, 460.0f, 110.0f, "🎬 Watch an ad",
                              colour::kPurple)
                    .Bind<Button>(Into(&BonusTimer::adButton))
                    .OnClick([&parts] {
                        // The kind armed here must match the one OnBuilt listens for.
                        parts.gameManager->TemporaryBonusOn(
                            ToIndex(RewardKind::TemporaryBonusStage));
                        parts.gameManager->CallRewardedAd();
                    }),
                CaptionButton("BonusCloseButton", 0.0f, -390.0f, 300.0f, 80.0f, "Close",
                              colour::kMuted, 36)
                    .OnClick([this] { m_panel->SetActive(false); }),
            })
            .BindObject(Into(m_panel)));
    return nodes;
}

void BonusPanel::OnBuilt(const PanelContext& context) {
    SceneParts& parts = context.parts;
    parts.bonusPanel = m_panel;
    // The listener copies this pointer, so parts.bonus must already be bound.
    BonusTimer* bonus = parts.bonus;
    parts.gameManager->Rewarded(RewardKind::TemporaryBonusStage).AddListener([bonus] {
        // bonusNumber is read when the reward arrives, not when the listener is added, so it
        // reflects the state at that moment.
        bonus->SetTimer(GameData::dataInstance().gameInfo.bonusNumber);
    });
}

} // namespace tessivane
