/*
 * Builds the milestones menu, the letter panel, the rating pop-up and the franchise hint, and
 * binds their pieces into the milestone handler, which the buttons call back. The ladder marks,
 * letter icons, letters and prizes go into lists on the handler, so the order in which nodes are
 * made decides which index belongs to which step or letter. Nodes describes the scene, and OnBuilt
 * adds the hook for achievements. Click handlers keep references to the scene parts and, for the
 * close button, to this panel, so both must outlive the scene.
 */
#include "scene/panels/MilestonesPanel.hpp"

#include "engine/Text.hpp"
#include "goals/MilestoneHandler.hpp"
#include "numbers/BigIntParse.hpp"
#include "scene/ScenePieces.hpp"
#include "scene/panels/Modal.hpp"
#include "services/AchievementsManager.hpp"

#include <string>

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

constexpr TextAnchor kLeft = TextAnchor::MiddleLeft;

// One column of a ladder: a row per step, its mark shown once it is reached.
std::vector<SceneNode> LadderRows(const std::string& key, const std::vector<MilestoneStep>& steps,
                                  float x, float top, float rowHeight,
                                  std::vector<GameObject*> MilestoneHandler::*marks) {
    // The marks argument is a pointer to a list member of the handler, which lets one function
    // fill either ladder. Marks are bound in step order, so entry i belongs to step i; adding or
    // reordering nodes bound to the same list would shift them.
    std::vector<SceneNode> rows;
    float y = top;
    // With a row height of 44 and a top of 470, step 0 is centred at 470, step 1 at 426 and step 2
    // at 382. An empty ladder gives no rows.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const std::string n = std::to_string(i);
        rows.push_back(Box(key + "Step" + n, x, y, 440.0f, rowHeight)
                           .Children({
                               Label(key + "StepTitle" + n, 30.0f, 0.0f, 380.0f, rowHeight,
                                     steps[i].title, Plain(22, colour::kInk, kLeft)),
                               Icon(key + "Done" + n, -195.0f, 0.0f, rowHeight - 4.0f, "✅")
                                   .Inactive()
                                   .BindObject(Into(marks)),
                           }));
        // The letter icons reach up to -652, which bounds the ladders: 26 tap rows of 44 end
        // exactly there, and 30 office rows of 38 end at -651.
        y -= rowHeight;
    }
    return rows;
}

// Diamonds and tickets are written as plain numbers, so 5 diamonds read "💎 5", while coins go
// through the game's number notation.
std::string PrizeText(const LetterPrize& prize, const IBigIntParse& notation) {
    switch (prize.kind) {
    case LetterPrize::Kind::Diamonds:
        return "💎 " + std::to_string(prize.amount);
    case LetterPrize::Kind::Tickets:
        return "🎟️ " + std::to_string(prize.amount);
    // Coins leave the switch for the return below it, which also gives the function a result on
    // every path. A new kind without its own case would be shown as coins.
    case LetterPrize::Kind::Coins:
        break;
    }
    return "💰 " + notation.Parse(BigInt(prize.amount));
}

} // namespace

// The achievements instance is looked up at each call and not stored here, so it may appear or go
// away after the scene is built; without one the click does nothing.
void MilestonesPanel::OnBuilt(const PanelContext& context) {
    context.parts.milestones->clickAchievement = [] {
        if (AchievementsManager* achievements = AchievementsManager::achievementsInstance()) {
            achievements->ClickAchievement();
        }
    };
}

// Returns six separate root nodes. The rating pop-up and the franchise hint are not children of
// their backdrops, so backdrop and card are each switched through their own handler member.
std::vector<SceneNode> MilestonesPanel::Nodes(const PanelContext& context) {
    SceneParts& parts = context.parts;
    const MilestoneTables& tables = context.data.milestones;

    // The question mark and the letter icon share one place. The question mark starts visible, and
    // the letter icon and its button start hidden.
    std::vector<SceneNode> menu = {
        Label("MilestonesTitle", 0.0f, 690.0f, 900.0f, 90.0f, "Milestones", Bold(60)),
        Label("ClickCounterCaption", -300.0f, 600.0f, 200.0f, 60.0f,
              "Taps:", Bold(36, colour::kMuted, kLeft)),
        Label("ClickCounter", -110.0f, 600.0f, 200.0f, 60.0f, "0", Bold(36, colour::kInk, kLeft))
            .Bind<Text>(Into(&MilestoneHandler::clickCounter)),
        Icon("LetterQuestionMark", 120.0f, 600.0f, 70.0f, "❓")
            .BindObject(Into(&MilestoneHandler::questionMarkLetter)),
        Icon("LetterIcon", 120.0f, 600.0f, 70.0f, "✉️")
            .Inactive()
            .BindObject(Into(&MilestoneHandler::letterSprite)),
        CaptionButton("LetterButton", 320.0f, 600.0f, 250.0f, 80.0f, "Open letter", colour::kPurple,
                      32)
            .Inactive()
            .BindObject(Into(&MilestoneHandler::letterButton))
            .OnClick([&parts] { parts.milestones->CallLetter(); }),
        Label("TapLadderTitle", -230.0f, 520.0f, 440.0f, 60.0f, "Taps", Bold(36)),
        Label("OfficeLadderTitle", 230.0f, 520.0f, 440.0f, 60.0f, "Office level", Bold(36)),
    };
    // Letter number i shows at place i; there is no letter 0.
    menu.push_back(Box("LetterOnList0", 0.0f, 0.0f, 1.0f, 1.0f)
                       .Inactive()
                       .BindObject(Into(&MilestoneHandler::letterOnMilestones)));
    // Counts from 1 up to and including the number of letters, because the hidden box above takes
    // entry 0. Letter 1 lands at x -350, letter 2 at -280.
    for (std::size_t i = 1; i <= tables.letters.size(); ++i) {
        menu.push_back(Icon("LetterOnList" + std::to_string(i),
                            -420.0f + 70.0f * static_cast<float>(i), -680.0f, 56.0f, "✉️")
                           .Inactive()
                           .BindObject(Into(&MilestoneHandler::letterOnMilestones)));
    }
    // The temporary list lives until the loop ends, so its rows can be moved out instead of
    // copied.
    for (SceneNode& row : LadderRows("Tap", tables.tapLadder, -230.0f, 470.0f, 44.0f,
                                     &MilestoneHandler::clickDone)) {
        menu.push_back(std::move(row));
    }
    // The office ladder starts at the same height as the taps but uses lower rows, 38 against 44,
    // so the two columns do not line up step by step.
    for (SceneNode& row : LadderRows("Office", tables.officeLadder, 230.0f, 470.0f, 38.0f,
                                     &MilestoneHandler::officeDone)) {
        menu.push_back(std::move(row));
    }
    // The menu pointer is read at the click, not now: it is still null here and gets its value
    // from the binding of the modal below.
    menu.push_back(CaptionButton("MilestonesCloseButton", 0.0f, -780.0f, 400.0f, 100.0f, "Close",
                                 colour::kOrange)
                       .OnClick([this] { m_menu->SetActive(false); }));

    // The letter panel: one letter and its prize per number, each collected
    // by its own control.
    std::vector<SceneNode> letters = {
        Label("LetterTitle", 0.0f, 300.0f, 700.0f, 80.0f, "You've got mail!", Bold(54)),
        Box("LetterObject0", 0.0f, 0.0f, 1.0f, 1.0f)
            .Inactive()
            .BindObject(Into(&MilestoneHandler::letterObject)),
        Box("RewardObject0", 0.0f, 0.0f, 1.0f, 1.0f)
            .Inactive()
            .BindObject(Into(&MilestoneHandler::rewardObject)),
    };
    // Letter numbers start at 1 while the prize table starts at 0, so letter 1 takes its prize
    // from entry 0. The hidden boxes above keep entry 0 of both handler lists occupied, so the
    // same number fits there.
    for (std::size_t i = 1; i <= tables.letters.size(); ++i) {
        const std::string n = std::to_string(i);
        // Copied into the click handler, so each button keeps its own number after the loop has
        // moved on: the button of letter 2 calls LetterReward(2).
        const auto which = static_cast<std::int32_t>(i);
        letters.push_back(
            Box("LetterObject" + n, 0.0f, 0.0f, 700.0f, 500.0f)
                .Inactive()
                .BindObject(Into(&MilestoneHandler::letterObject))
                .Children({
                    Label("LetterText" + n, 0.0f, 160.0f, 660.0f, 120.0f,
                          "Letter " + n + ": your investors send a present.",
                          Plain(34, colour::kInk)),
                    CaptionButton("LetterCollectButton" + n, 0.0f, -180.0f, 400.0f, 110.0f,
                                  "Collect", colour::kGreen)
                        .OnClick([&parts, which] { parts.milestones->LetterReward(which); }),
                }));
        // The prize is a sibling of its letter, not a child, so it can be shown while the letter
        // is hidden. Its text is worked out once, as the nodes are made.
        letters.push_back(Label("RewardObject" + n, 0.0f, 20.0f, 600.0f, 100.0f,
                                PrizeText(tables.letters[i - 1], context.data.notation), Bold(56))
                              .Inactive()
                              .BindObject(Into(&MilestoneHandler::rewardObject)));
    }

    std::vector<SceneNode> nodes;
    // One object is bound to two places: the member serves the close button here, and the scene
    // parts let other code open the menu.
    nodes.push_back(Modal("MilestonesPanel", "MilestonesCard", 1000.0f, 1700.0f, colour::kCream,
                          std::move(menu))
                        .BindObject(Into(m_menu), Into(parts.milestonesPanel)));
    nodes.push_back(
        Modal("LetterPanel", "LetterCard", 800.0f, 760.0f, colour::kCream, std::move(letters))
            .BindObject(Into(&MilestoneHandler::letterPanel)));
    nodes.push_back(Panel("RateBackdrop", 0.0f, 0.0f, 1080.0f, 1920.0f, colour::kShade)
                        .Inactive()
                        .BindObject(Into(&MilestoneHandler::panel)));
    // The three answers just call the handler; no click here hides the card or its backdrop.
    nodes.push_back(
        Card("RatePopUp", 0.0f, 0.0f, 860.0f, 640.0f, colour::kCream)
            .Inactive()
            .BindObject(Into(&MilestoneHandler::ratePopUp))
            .Children({
                Label("RateTitle", 0.0f, 220.0f, 780.0f, 80.0f, "Enjoying your company?", Bold(50)),
                Label("RateText", 0.0f, 110.0f, 780.0f, 90.0f, "Tell others in the store!",
                      Plain(36, colour::kMuted)),
                CaptionButton("RateYesButton", 0.0f, -20.0f, 500.0f, 100.0f, "Rate it",
                              colour::kGreen)
                    .OnClick([&parts] { parts.milestones->YesSure(); }),
                CaptionButton("RateLaterButton", 0.0f, -140.0f, 500.0f, 100.0f, "Later",
                              colour::kPurple)
                    .OnClick([&parts] { parts.milestones->ReminMeLater(); }),
                CaptionButton("RateNoButton", 0.0f, -260.0f, 500.0f, 100.0f, "No, thanks",
                              colour::kMuted)
                    .OnClick([&parts] { parts.milestones->NoThanks(); }),
            }));
    nodes.push_back(Panel("FranchiseHintBackdrop", 0.0f, 0.0f, 1080.0f, 1920.0f, colour::kShade)
                        .Inactive()
                        .BindObject(Into(&MilestoneHandler::tutorialPanel)));
    // The hint has no button, so showing and hiding it rests with whoever holds the two handler
    // members.
    nodes.push_back(Card("FranchiseHint", 0.0f, 0.0f, 860.0f, 300.0f, colour::kCream)
                        .Inactive()
                        .BindObject(Into(&MilestoneHandler::franchiseTutorial))
                        .Child(Label("FranchiseHintText", 0.0f, 0.0f, 800.0f, 220.0f,
                                     "Tickets level up your franchises: more money, "
                                     "shorter cycles.",
                                     Plain(38, colour::kInk))));
    return nodes;
}

} // namespace tessivane
