/*
 * Builds the reset window and runs its two steps: a start button, then a name field with the
 * confirming button. The manager owns the rules and gets the targets' texts and bars, the buttons
 * and the name field through binds; the panel only switches the steps and does the follow-up. A
 * confirmed reset goes through the manager first, then Close, then AfterReset. The clicks capture
 * the panel itself, so it has to outlive the window.
 */
#include "scene/panels/ResetWindowPanel.hpp"

#include "economy/ResetManager.hpp"
#include "engine/Button.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Image.hpp"
#include "engine/InputField.hpp"
#include "engine/Text.hpp"
#include "growth/FranchiseManager.hpp"
#include "scene/ScenePieces.hpp"
#include "scene/panels/Modal.hpp"
#include "services/AdsManager.hpp"
#include "services/NotificationHandler.hpp"
#include "ui/ImageHandler.hpp"
#include "ui/InteractableFade.hpp"
#include "ui/TextManager.hpp"

#include <utility>

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

constexpr TextAnchor kLeft = TextAnchor::MiddleLeft;
constexpr TextAnchor kRight = TextAnchor::MiddleRight;

// Makes a caption, a progress text and a bar for one target. The key goes into the node names, so
// "Sales" gives "ResetSalesRow" and "ResetSalesBar", and each row needs a different key. The green
// bar has the same size and place as its track and is of the filled kind, so the track shows
// wherever it is not filled. The bind targets are taken by value and moved on into the nodes.
SceneNode TargetRow(const std::string& key, float y, std::string caption,
                    BindingTarget<Text> progress, BindingTarget<Image> bar) {
    return Box("Reset" + key + "Row", 0.0f, y, 880.0f, 110.0f)
        .Children({
            Label("Reset" + key + "Caption", -250.0f, 22.0f, 360.0f, 50.0f, std::move(caption),
                  Bold(38, colour::kInk, kLeft)),
            Label("Reset" + key + "Progress", 230.0f, 22.0f, 400.0f, 50.0f, {},
                  Bold(38, colour::kDeepGreen, kRight))
                .Bind<Text>(std::move(progress)),
            Card("Reset" + key + "BarBack", 0.0f, -30.0f, 860.0f, 34.0f, colour::kTrack),
            Card("Reset" + key + "Bar", 0.0f, -30.0f, 860.0f, 34.0f, colour::kGreen)
                .Configure<Image>([](Image& image) { image.type = Image::Type::Filled; })
                .Bind<Image>(std::move(bar)),
        });
}

// Like TargetRow but with an icon and a single value. The value label is named with the bare key,
// such as "ResetNewPrice", while the other nodes add a suffix to it.
SceneNode RewardRow(const std::string& key, float y, std::string caption, std::string glyph,
                    BindingTarget<Text> value) {
    return Box("Reset" + key + "Row", 0.0f, y, 880.0f, 90.0f)
        .Children({
            Icon("Reset" + key + "Icon", -400.0f, 0.0f, 70.0f, std::move(glyph)),
            Label("Reset" + key + "Caption", -110.0f, 0.0f, 480.0f, 56.0f, std::move(caption),
                  Plain(38, colour::kInk, kLeft)),
            Label("Reset" + key, 300.0f, 0.0f, 260.0f, 60.0f, {}, Bold(44, colour::kPurple, kRight))
                .Bind<Text>(std::move(value)),
        });
}

} // namespace

// Hides the window and puts it back to its first step, so the next opening begins with the start
// button even if this one was left at the name field. It is used both by "Later" and after a
// completed reset. The pointers come from the build, so it must not run before that.
void ResetWindowPanel::Close() const {
    m_shade->SetActive(false);
    // Hidden at every close, so the note appears only in those openings for which it is switched
    // on again.
    m_firstNote->SetActive(false);
    m_unlock->SetActive(true);
    m_nameStep->SetActive(false);
}

// The follow-up outside the reset manager, to be run only once a reset has really gone through: it
// clears franchise counts and would show an ad.
void ResetWindowPanel::AfterReset(const SceneParts& parts) {
    // The next run's franchise cycles start from zero; their levels stay.
    parts.franchises->ResetCount();
    // The start button raised this mark on the way to the name field, and closing the window does
    // not clear it.
    parts.notifications->ResetNotificationOff();
    parts.notifications->ProfileNotification(); // the profile shows the new product
    // Between two runs: the interstitial ad.
    if (AdsManager* ads = AdsManager::adInstance()) {
        // Comes last, when the new run is already set up, and is skipped if there is no ads
        // manager.
        ads->ShowInterstitialAd();
    }
}

// Describes the window with both steps in it. The start button covers heights -470 to -330 and the
// name step -580 to -250, so they share the same space and just one may be active at a time. The
// "Later" button reaches up to -602 and stays clear of both.
std::vector<SceneNode> ResetWindowPanel::Nodes(const PanelContext& context) {
    const SceneParts& parts = context.parts;
    std::vector<SceneNode> nodes;
    nodes.push_back(
        Modal(
            "ResetShade", "ResetWindow", 960.0f, 1500.0f, colour::kCream,
            {
                Label("ResetTitle", 0.0f, 660.0f, 880.0f, 90.0f, "Reset your company", Bold(58)),
                Label("ResetFirstNote", 0.0f, 570.0f, 880.0f, 70.0f,
                      "Start a new product: offices, diamonds and milestones stay yours.",
                      Plain(32, colour::kMuted))
                    .Inactive()
                    .BindObject(Into(m_firstNote), Into(&ResetManager::firstReset)),
                Label("ResetTargetsTitle", 0.0f, 480.0f, 880.0f, 60.0f, "This run's targets",
                      Bold(40, colour::kMuted)),
                TargetRow("Level", 380.0f, "Office level", Into(&ResetManager::_level),
                          Into(&ResetManager::level)),
                TargetRow("Sales", 260.0f, "Sales", Into(&ResetManager::_sales),
                          Into(&ResetManager::sales)),
                TargetRow("Profit", 140.0f, "Profit", Into(&ResetManager::_profit),
                          Into(&ResetManager::profit)),
                RewardRow("NewDiamonds", 10.0f, "Diamonds you get", "💎",
                          Into(&TextManager::newDiamonds)),
                RewardRow("NewPrice", -90.0f, "New tap price", "👆", Into(&TextManager::newPrice)),
                Label("ResetRankBonus", 0.0f, -190.0f, 880.0f, 60.0f, {}, Bold(38, colour::kOrange))
                    .Inactive()
                    .BindObject(Into(&ResetManager::rankBonus))
                    .Bind<Text>(Into(&ResetManager::_rankBonusText)),
                CaptionButton("ResetUnlockButton", 0.0f, -400.0f, 600.0f, 140.0f, "Start the reset",
                              colour::kOrange, 48)
                    .With<CanvasGroup>()
                    .With<InteractableFade>()
                    .Bind<Button>(Into(&ResetManager::resetUnlock))
                    .BindObject(Into(m_unlock))
                    .OnClick([this, &parts] {
                        // Nothing is reset yet: this only swaps the steps, and Close swaps them
                        // back.
                        m_unlock->SetActive(false);
                        m_nameStep->SetActive(true);
                        // Marks the reset button until the window is opened again.
                        parts.notifications->ResetNotification();
                    }),
                Box("ResetNameStep", 0.0f, -415.0f, 920.0f, 330.0f)
                    .Inactive()
                    .BindObject(Into(m_nameStep))
                    .Children({
                        Picture("ResetProductPicture", -360.0f, 85.0f, 110.0f, 110.0f)
                            .Bind<Image>(Into(&ImageHandler::resetProductImage)),
                        Input("ResetProductNameInput", 60.0f, 85.0f, "Next product's name")
                            .Size(700.0f, 110.0f)
                            .Bind<InputField>(Into(&ResetManager::newProductName)),
                        CaptionButton("ResetConfirmButton", 0.0f, -85.0f, 600.0f, 140.0f,
                                      "Reset now", colour::kGreen, 52)
                            .With<CanvasGroup>()
                            .With<InteractableFade>()
                            .Bind<Button>(Into(&ResetManager::resetButton))
                            .OnClick([this, &parts] {
                                // If the manager refuses, the window stays open on the name step
                                // and nothing of the follow-up runs. On success the window is
                                // closed first, so it is gone before an ad may appear.
                                if (parts.reset->ResetWithRankBonus()) {
                                    Close();
                                    AfterReset(parts);
                                }
                            }),
                    }),
                CaptionButton("ResetCloseButton", 0.0f, -650.0f, 300.0f, 96.0f, "Later",
                              colour::kMuted, 38)
                    .OnClick([this] { Close(); }),
            })
            .BindObject(Into(m_shade), Into(&ResetManager::normalReset)));
    // The list holds one root node, the shade; everything else in the window hangs below it.
    return nodes;
}

// Gives the reset manager the other parts that a reset has to reach. This waits until after the
// build because the pointers in parts are filled by it, and it must be done before the first reset
// is confirmed.
void ResetWindowPanel::OnBuilt(const PanelContext& context) {
    const SceneParts& parts = context.parts;
    // What a reset starts over elsewhere: franchises, missions, colours, badges.
    parts.reset->PlugIn(parts.franchises, parts.missions);
    parts.reset->PlugInFloors(parts.floorManager);
    parts.reset->PlugInServices(parts.notifications);
}

} // namespace tessivane
