/*
 * Lays out the windows of the platform services and connects them to the game. Nodes puts the
 * components on one parent, and the node builders bind their labels and objects to those
 * components, whose pointers land in this panel's members. Button presses read these members only
 * when pressed, since they are still null while the nodes are described. OnBuilt runs on the
 * finished scene: it first sets the play service's callbacks, which need no platform, and then
 * hands the platform's services to the components, if there is a platform. The panel, SceneParts
 * and the platform must outlive the callbacks that refer to them.
 */
#include "scene/panels/ServicesPanel.hpp"

#include "economy/GameManager.hpp"
#include "engine/Button.hpp"
#include "engine/Text.hpp"
#include "goals/MissionHandler.hpp"
#include "growth/Timer.hpp"
#include "numbers/BigInt.hpp"
#include "platform/AchievementsScreen.hpp"
#include "platform/CloudConflictPanel.hpp"
#include "platform/HouseAdPanel.hpp"
#include "platform/NotificationBanner.hpp"
#include "platform/SavedGamePickerPanel.hpp"
#include "scene/PlatformServices.hpp"
#include "scene/ScenePieces.hpp"
#include "scene/panels/Modal.hpp"
#include "services/FadeInAd.hpp"
#include "services/NotificationHandler.hpp"
#include "services/PlayService.hpp"
#include "ui/TextManager.hpp"
#include "ui/TutorialScript.hpp"

#include <string>

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

constexpr TextAnchor kLeft = TextAnchor::MiddleLeft;

// Gives repeated nodes distinct names, counted from zero: "AchievementRow" with 2 becomes
// "AchievementRow2".
std::string Numbered(const std::string& name, std::size_t i) {
    return name + std::to_string(i);
}

} // namespace

// Builds a fixed number of rows whatever the number of saved games; filling and hiding them is
// left to the component. Row i passes its own index to Pick and Delete, so the component has to
// keep its entries in the same order as the rows here.
SceneNode ServicesPanel::PickerNode() {
    std::vector<SceneNode> contents{
        Label("SavedGamePickerTitle", 0.0f, 540.0f, 860.0f, 100.0f, {}, Bold(52))
            .Bind<Text>(Into(&SavedGamePickerPanel::title)),
        Label("SavedGamePickerEmpty", 0.0f, 250.0f, 800.0f, 80.0f,
              SavedGamePickerPanel::kNoSavedGames, Plain(40, colour::kMuted))
            .Bind<Text>(Into(&SavedGamePickerPanel::emptyText)),
        // Below the entries: slots that are there but cannot be read.
        Label("SavedGamePickerUnreadable", 0.0f, -275.0f, 860.0f, 60.0f, {},
              Plain(30, colour::kInk))
            .Bind<Text>(Into(&SavedGamePickerPanel::unreadableText)),
    };
    for (std::size_t i = 0; i < kPickerEntries; ++i) {
        // Rows are 150 high and 175 apart: 360, 185, 10 and -165. The last one ends at -240, just
        // above the unreadable note, which begins at -245. A fifth row at -340 would cover that
        // note and the "New save" button, so raising kPickerEntries needs a new layout as well.
        const float y = 360.0f - 175.0f * static_cast<float>(i);
        const std::string entry = Numbered("SavedGameEntryButton", i);
        // Every row binds to the same members of the component, which so collect one button,
        // caption and detail per row in loop order. The click copies i, because the loop variable
        // is gone by the time of a press, but reads m_picker through this, because it is not set
        // yet.
        contents.push_back(Card(entry, -80.0f, y, 700.0f, 150.0f, colour::kCardBlue)
                               .With<Button>()
                               .BindObject(Into(&SavedGamePickerPanel::entries))
                               .OnClick([this, i] { m_picker->Pick(i); })
                               .Children({
                                   Label(entry + "Caption", 0.0f, 32.0f, 660.0f, 60.0f, {},
                                         Plain(34, colour::kInk))
                                       .Bind<Text>(Into(&SavedGamePickerPanel::entryTexts)),
                                   Label(entry + "Detail", 0.0f, -34.0f, 660.0f, 52.0f, {},
                                         Plain(30, colour::kMuted))
                                       .Bind<Text>(Into(&SavedGamePickerPanel::entryDetails)),
                               }));
        // A sibling of the entry and not its child: the entry ends at x = 270 and this button
        // starts at 300, so deleting and loading have separate places to press.
        contents.push_back(CaptionButton(Numbered("SavedGameDeleteButton", i), 375.0f, y, 150.0f,
                                         150.0f, "🗑", colour::kOrange, 56)
                               .BindObject(Into(&SavedGamePickerPanel::deleteButtons))
                               .OnClick([this, i] { m_picker->Delete(i); }));
    }
    contents.push_back(CaptionButton("SavedGameNewButton", 0.0f, -370.0f, 640.0f, 120.0f,
                                     "New save", colour::kGreen)
                           .BindObject(Into(&SavedGamePickerPanel::newButton))
                           .OnClick([this] { m_picker->PickNew(); }));
    contents.push_back(CaptionButton("SavedGamePickerCloseButton", 0.0f, -540.0f, 500.0f, 120.0f,
                                     "Cancel", colour::kOrange)
                           .OnClick([this] { m_picker->Close(); }));
    // Over the list, while a load or a delete waits for the player's word;
    // it takes the presses meant for the entries below it.
    contents.push_back(Card("SavedGameConfirmation", 0.0f, 100.0f, 880.0f, 560.0f, colour::kCard)
                           .Inactive()
                           .With<Button>()
                           .BindObject(Into(&SavedGamePickerPanel::confirmation))
                           .Children({
                               Label("SavedGameConfirmationText", 0.0f, 110.0f, 800.0f, 260.0f, {},
                                     Bold(42, colour::kInk))
                                   .Bind<Text>(Into(&SavedGamePickerPanel::confirmationText)),
                               CaptionButton("SavedGameConfirmButton", -200.0f, -170.0f, 340.0f,
                                             120.0f, "Yes", colour::kGreen)
                                   .OnClick([this] { m_picker->Confirm(); }),
                               CaptionButton("SavedGameDeclineButton", 200.0f, -170.0f, 340.0f,
                                             120.0f, "No", colour::kOrange)
                                   .OnClick([this] { m_picker->Decline(); }),
                           }));
    // The confirmation is the last of the contents, after the rows it has to cover. Anything added
    // to the list should go in before it.
    return Modal("SavedGamePicker", "SavedGamePickerCard", 960.0f, 1300.0f, colour::kCream,
                 std::move(contents))
        .BindObject(Into(&SavedGamePickerPanel::panel));
}

// The number of rows is settled when the scene is built, one for each achievement in the data.
// With none, the window still has its title, summary and close button.
SceneNode ServicesPanel::AchievementsNode(std::size_t rows) {
    std::vector<SceneNode> contents{
        Label("AchievementsTitle", 0.0f, 770.0f, 860.0f, 100.0f, "Achievements", Bold(60)),
        Label("AchievementsSummary", 0.0f, 690.0f, 860.0f, 60.0f, {}, Plain(36, colour::kMuted))
            .Bind<Text>(Into(&AchievementsScreen::summary)),
    };
    for (std::size_t i = 0; i < rows; ++i) {
        // Rows are 72 high and 88 apart, starting at 610. Fifteen fit: the last stands at 610 - 88
        // * 14 = -622 and ends at -658, above the close button's top edge at -715. A sixteenth
        // would end at -746 and run into the button, so a longer list needs a smaller step.
        const float y = 610.0f - 88.0f * static_cast<float>(i);
        contents.push_back(Label(Numbered("AchievementRow", i), 0.0f, y, 860.0f, 72.0f, {},
                                 Plain(36, colour::kInk, kLeft))
                               .Bind<Text>(Into(&AchievementsScreen::rows)));
    }
    contents.push_back(CaptionButton("AchievementsCloseButton", 0.0f, -770.0f, 500.0f, 110.0f,
                                     "Close", colour::kOrange)
                           .OnClick([this] { m_achievements->Close(); }));
    return Modal("AchievementsPanel", "AchievementsCard", 960.0f, 1720.0f, colour::kCream,
                 std::move(contents))
        .BindObject(Into(&AchievementsScreen::panel));
}

SceneNode ServicesPanel::AdNode(const PanelContext& context) {
    // Copied into a local so that the setup function below holds the number itself and does not
    // depend on context when it runs.
    const float fadeIn = context.data.services.adFadeInSeconds;
    // Two components share this panel: HouseAdPanel writes the texts and FadeInAd handles the icon
    // and the name. The title is bound to both, as a text for the one and as an object for the
    // other. It starts inactive like the icon, while the body and the countdown show as soon as
    // the panel does.
    return Panel("HouseAdPanel", 0.0f, 0.0f, 1080.0f, 1920.0f, colour::kNavyDeep)
        .Inactive()
        .With<Button>() // takes every tap: the game below stays untouched
        .With<FadeInAd>([fadeIn](FadeInAd& fade) { fade.timeToFade = fadeIn; })
        .BindObject(Into(&HouseAdPanel::panel))
        .Children({
            Icon("HouseAdIcon", 0.0f, 420.0f, 320.0f, "🏢")
                .Inactive()
                .BindObject(Into(&FadeInAd::gameIcon)),
            Label("HouseAdTitle", 0.0f, 130.0f, 960.0f, 120.0f, {}, Bold(64, colour::kGold))
                .Inactive()
                .Bind<Text>(Into(&HouseAdPanel::title))
                .BindObject(Into(&FadeInAd::nameText)),
            Label("HouseAdText", 0.0f, -40.0f, 900.0f, 160.0f, {}, Plain(44, colour::kWhite))
                .Bind<Text>(Into(&HouseAdPanel::body)),
            Label("HouseAdCountdown", 0.0f, -300.0f, 900.0f, 100.0f, {}, Bold(52, colour::kWhite))
                .Bind<Text>(Into(&HouseAdPanel::countdown)),
            CaptionButton("AdCloseButton", 380.0f, 840.0f, 240.0f, 110.0f, "Close", colour::kOrange,
                          40)
                .OnClick([this] { m_ad->Close(); }),
        });
}

// The whole card is the button, so a tap anywhere on the banner hides it. At y = 820 and 210 high
// it reaches up to 925, inside the 960 above the middle of a 1920 high screen.
SceneNode ServicesPanel::BannerNode() {
    return Card("NotificationBanner", 0.0f, 820.0f, 1020.0f, 210.0f, colour::kCard)
        .Inactive()
        .With<Button>()
        .OnClick([this] { m_banner->Hide(); })
        .BindObject(Into(&NotificationBanner::banner))
        .Children({
            Icon("NotificationBannerIcon", -420.0f, 0.0f, 120.0f, "🔔"),
            Label("NotificationBannerTitle", 60.0f, 45.0f, 820.0f, 70.0f, {},
                  Bold(44, colour::kInk, kLeft))
                .Bind<Text>(Into(&NotificationBanner::title)),
            Label("NotificationBannerText", 60.0f, -40.0f, 820.0f, 70.0f, {},
                  Plain(38, colour::kMuted, kLeft))
                .Bind<Text>(Into(&NotificationBanner::text)),
        });
}

// Offers two ways out, one for each version; no close or cancel button is built here, so the
// player is led to choose.
SceneNode ServicesPanel::ConflictNode() {
    // Builds one half of the window. The panel comes as a pointer to the member m_conflict,
    // because m_conflict itself is still null here: passing its value would store that null in the
    // click. The click copies both pointers and looks up the component when it is pressed.
    const auto side = [](const std::string& name, float x, const std::string& heading,
                         Text* CloudConflictPanel::*text, const std::string& button,
                         void (CloudConflictPanel::*keep)(), CloudConflictPanel* const* panel) {
        return std::vector<SceneNode>{
            Card(name, x, 40.0f, 440.0f, 760.0f, colour::kCardBlue)
                .Child(Label(name + "Heading", 0.0f, 320.0f, 400.0f, 80.0f, heading,
                             Bold(42, colour::kInk)))
                .Child(
                    Label(name + "Text", 0.0f, -30.0f, 400.0f, 560.0f, {}, Plain(34, colour::kInk))
                        .Bind<Text>(Into(text))),
            CaptionButton(button, x, -440.0f, 440.0f, 130.0f, "Keep this one", colour::kGreen, 40)
                .OnClick([panel, keep] { ((*panel)->*keep)(); }),
        };
    };
    std::vector<SceneNode> contents{
        Label("CloudConflictTitle", 0.0f, 560.0f, 900.0f, 100.0f, "Two versions of your game",
              Bold(50)),
        Label("CloudConflictHint", 0.0f, -590.0f, 900.0f, 110.0f,
              "The one you do not keep stays as a saved game of its own.",
              Plain(32, colour::kMuted)),
    };
    // The halves are 440 wide at x = -235 and 235, so they leave 30 between them and 45 to each
    // edge of the 1000 wide card. Text and keep method must name the same side, or a press would
    // keep the version the player did not choose.
    for (auto& node :
         side("CloudConflictDevice", -235.0f, "This device", &CloudConflictPanel::deviceText,
              "ConflictKeepDeviceButton", &CloudConflictPanel::KeepDevice, &m_conflict)) {
        contents.push_back(std::move(node));
    }
    for (auto& node :
         side("CloudConflictCloud", 235.0f, "In the cloud", &CloudConflictPanel::cloudText,
              "ConflictKeepCloudButton", &CloudConflictPanel::KeepCloud, &m_conflict)) {
        contents.push_back(std::move(node));
    }
    return Modal("CloudConflict", "CloudConflictCard", 1000.0f, 1360.0f, colour::kCream,
                 std::move(contents))
        .BindObject(Into(&CloudConflictPanel::panel));
}

std::vector<SceneNode> ServicesPanel::Nodes(const PanelContext& context) {
    std::vector<SceneNode> nodes;
    // The ad comes last among the children, after the other windows, as it has to cover the full
    // screen.
    nodes.push_back(SceneNode("ServiceScreens")
                        .Stretch()
                        .With<SavedGamePickerPanel>(Into(m_picker))
                        .With<AchievementsScreen>(Into(m_achievements))
                        .With<HouseAdPanel>(Into(m_ad))
                        .With<NotificationBanner>(Into(m_banner))
                        .With<CloudConflictPanel>(Into(m_conflict))
                        .Children({
                            PickerNode(),
                            ConflictNode(),
                            AchievementsNode(context.data.services.achievements.size()),
                            BannerNode(),
                            AdNode(context),
                        }));
    return nodes;
}

// Runs once the nodes exist and the other parts are in place: the play service and the texts are
// used unchecked. Missions, tutorial and floor timer are tested first, so a scene may do without
// them.
void ServicesPanel::OnBuilt(const PanelContext& context) {
    SceneParts& parts = context.parts;
    // The order matters: the game manager takes over the loaded state first, then the missions
    // fill what is empty in it, and the tutorial hears of the new game last. The null checks run
    // at each call and not now, so they see the parts as they are then.
    parts.playService->onStateReplaced = [&parts] {
        parts.gameManager->OnCloudStateLoaded();
        if (parts.missions != nullptr) {
            parts.missions->FillEmptySlots(); // slots a repair of the loaded record emptied
        }
        if (parts.tutorial != nullptr) {
            parts.tutorial->GameReplaced();
        }
    };
    // Keeps the login texts of the settings page in step with the sign-in.
    parts.playService->onSignInChanged = [&parts] { parts.texts->CheckServiceLogin(); };
    // Lends the play service the game's own money format, so that amounts it puts into words read
    // as they do elsewhere.
    parts.playService->moneyText = [&parts](const BigInt& money) {
        return parts.texts->CashFormatting(money);
    };
    // The callback above only reports later changes, so the present sign-in state has to be shown
    // once by hand.
    parts.texts->CheckServiceLogin();
    // A hook that is already set stays: this one only fills an empty place.
    if (parts.floorTimer != nullptr && !parts.floorTimer->hooks.newFloorNotification) {
        parts.floorTimer->hooks.newFloorNotification = [&parts] {
            parts.notifications->NewFloorNotification();
        };
    }
    // The early return has to stay below the callbacks above, which a scene without a platform
    // still gets. Past this point the platform may be used freely.
    PlatformServices* platform = context.data.platform.get();
    if (platform == nullptr) {
        return;
    }
    // The picker and the achievements screen share one object, which belongs to the platform; they
    // hold only its address.
    m_picker->services = &platform->screens();
    m_achievements->services = &platform->screens();
    // Cloud services are optional. Without them the conflict window gets no services, formatter or
    // callbacks from here.
    if (CloudGameServices* cloud = platform->cloudServices.get()) {
        m_conflict->services = cloud;
        TextManager* texts = parts.texts;
        // Takes the amount as a string of digits, since it comes from a record and not from the
        // running game. Without a text manager, or when reading the number throws a standard
        // exception, the same string comes back unformatted, so the window has something to show
        // either way.
        m_conflict->formatMoney = [texts](const std::string& digits) {
            try {
                return texts != nullptr ? texts->CashFormatting(BigInt::FromText(digits)) : digits;
            } catch (const std::exception&) {
                return digits; // not a number: shown as the server sent it
            }
        };
        PlayService* play = parts.playService;
        // A record from the cloud goes in through the play service, and its result is handed back
        // to the cloud services, which can so tell how the installation went.
        cloud->installRecord = [play](const std::vector<std::uint8_t>& record) {
            return play->ProcessCloudData(record);
        };
        // A newer version elsewhere: this device's save meets it, and the window opens.
        cloud->onNewerInCloud = [play](const std::string& slot) {
            // Only the slot in play matters. If the news is about another slot, nothing is saved,
            // because the running game has no part in that slot.
            if (play->slotName() == slot) {
                play->AutoSave();
            }
        };
    }
    m_ad->client = &platform->ads;
    // With several notifications only the last is shown: of three, the third. The check is also
    // needed because back() must not be called on an empty list.
    if (!platform->deliveredAtStart().empty()) {
        const auto& last = platform->deliveredAtStart().back().notification;
        // The texts are only left with the banner as pending here; showing them is up to the
        // component.
        m_banner->pendingTitle = last.title;
        m_banner->pendingText = last.text;
    }
}

} // namespace tessivane
