/*
 * Builds the main screen from top to bottom: money pills, profile card, office and production bar.
 * Most of its texts and images are bound to fields of the managers, which fill them in later; some
 * are bound to two or three owners, so a change by one shows for the others. A tap on the office
 * runs through AimTapEffects, which sets where the floating value starts, and then goes to
 * GameManager as a click. The press handlers read the components through the context's parts,
 * which must outlive the scene.
 */
#include "scene/panels/MainScreenPanel.hpp"

#include "economy/AutoProductionHandler.hpp"
#include "economy/GameManager.hpp"
#include "engine/Animator.hpp"
#include "engine/Button.hpp"
#include "engine/Camera.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Image.hpp"
#include "engine/Input.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/RawImage.hpp"
#include "engine/Text.hpp"
#include "growth/FloorManager.hpp"
#include "growth/Timer.hpp"
#include "scene/FadeDip.hpp"
#include "scene/MainLayout.hpp"
#include "scene/ScenePieces.hpp"
#include "services/NotificationHandler.hpp"
#include "state/NewGame.hpp"
#include "ui/ImageHandler.hpp"
#include "ui/MenuHandler.hpp"
#include "ui/OnClickParticles.hpp"
#include "ui/ResetTutorialScript.hpp"
#include "ui/TextManager.hpp"

#include <string>
#include <utility>

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

constexpr TextAnchor kLeft = TextAnchor::MiddleLeft;
constexpr TextAnchor kRight = TextAnchor::MiddleRight;

// A dark rounded pill of the top bar with an icon and a value.
SceneNode Pill(std::string name, float x, float y, float width, float height,
               const std::string& iconName, const std::string& glyph, std::string valueName,
               int fontSize, const BindingTarget<Text>& value) {
    // Lays the pill out from its left edge: 12 of margin, the icon, 14 of space, then text up to
    // 18 before the right edge. For the cash pill, 560 by 88, the icon is 72 wide at x -232, the
    // text starts at -182 and is 280 - 18 + 182 = 444 wide, so it ends at 262.
    const float iconSize = height - 16.0f;
    const float iconX = -width / 2 + 12.0f + iconSize / 2;
    const float textLeft = iconX + iconSize / 2 + 14.0f;
    const float textWidth = width / 2 - 18.0f - textLeft;
    return Card(std::move(name), x, y, width, height, colour::kNavyDeep)
        .Children({
            Icon(iconName, iconX, 0.0f, iconSize, glyph),
            Label(std::move(valueName), textLeft + textWidth / 2, 0.0f, textWidth, height - 10.0f,
                  "0", Bold(fontSize, colour::kWhite, kLeft))
                .Bind<Text>(value),
        });
}

SceneNode TopBar() {
    // Each column holds two pills, 88 high at y 28 and 52 high at -48, which leaves 6 between them
    // and keeps both inside the bar's 160.
    return Panel("TopBar", 0.0f, 880.0f, 1080.0f, 160.0f, colour::kNavy)
        .Children({
            Disc("AvatarBadge", -465.0f, 0.0f, 136.0f, colour::kGold),
            Picture("AvatarImage", -465.0f, 0.0f, 104.0f, 104.0f)
                .Bind<Image>(Into(&ImageHandler::playerAvatarImage),
                             Into(&ResetTutorialScript::realPlayerAvatar)),
            Pill("CashPill", -95.0f, 28.0f, 560.0f, 88.0f, "CashIcon", "💰", "CashTextBox", 60,
                 Into(&TextManager::cashTextBox)),
            Pill("DiamondPill", 370.0f, 28.0f, 300.0f, 88.0f, "DiamondIcon", "💎",
                 "ResetCurrencyBox", 48, Into(&TextManager::resetCurrencyBox)),
            Pill("RollPill", -95.0f, -48.0f, 560.0f, 52.0f, "RollIcon", "🎲", "RollCount", 30,
                 Into(&TextManager::_rollCount)),
            Pill("TicketPill", 370.0f, -48.0f, 300.0f, 52.0f, "TicketIcon", "🎟️",
                 "TicketTextBox", 34, Into(&TextManager::ticketTextBox)),
        });
}

// The profile opens the office's customisation page, where what its badges
// point to (a new colour, a new floor) is chosen.
SceneNode ProfileCard(const SceneParts& parts) {
    // Both profile badges share this one spot near the card's top right corner, so two that are on
    // together look like one.
    constexpr float kBadgeX = 495.0f;
    constexpr float kBadgeY = 45.0f;
    return Card("ProfileButton", 0.0f, 720.0f, 1040.0f, 140.0f, colour::kCard)
        .With<Button>()
        .OnClick([&parts] {
            // One press clears the colour, floor and profile notifications together, because the
            // page it opens is the place where all of them are dealt with.
            parts.menu->OpenUpgradeMenu(layout::kOfficePage);
            parts.notifications->ColorNotificationOff();
            parts.notifications->FloorNotificationOff();
            parts.notifications->ProfileNotificationOff();
        })
        .Children({
            Badge("ProfileBadge", kBadgeX, kBadgeY)
                .BindObject(Into(&NotificationHandler::profileNotification)),
            Badge("ProfileFloorBadge", kBadgeX, kBadgeY)
                .BindObject(Into(&NotificationHandler::profileNotificationTwo)),
            Disc("ProductBadge", -450.0f, 0.0f, 116.0f, colour::kCardBlue),
            Picture("ProductImage", -450.0f, 0.0f, 88.0f, 88.0f)
                .Bind<Image>(Into(&ImageHandler::playerProductImage),
                             Into(&ResetTutorialScript::realPlayerProduct)),
            Label("ProductName", 55.0f, 32.0f, 890.0f, 56.0f, {}, Bold(44, colour::kInk, kLeft))
                .Bind<Text>(Into(&TextManager::productName), Into(&NewGame::_productNameBox)),
            Label("ProfileName", -240.0f, -32.0f, 300.0f, 44.0f, {},
                  Bold(30, colour::kOrange, kLeft))
                .Bind<Text>(Into(&TextManager::profileName), Into(&NewGame::_playerNameBox)),
            Label("ProfileCompany", 210.0f, -32.0f, 580.0f, 44.0f, {},
                  Plain(30, colour::kMuted, kLeft))
                .Bind<Text>(Into(&TextManager::profileCompany), Into(&NewGame::_companyNameBox)),
        });
}

SceneNode OfficeView(const PictureTable& pictures) {
    SceneNode floor = Picture("OfficeFloor", 0.0f, 30.0f, 760.0f, 760.0f);
    // front() must not be called on an empty vector; with no floor pictures the image is just left
    // without a sprite here.
    if (!pictures.floors.empty()) {
        floor.Configure<Image>(
            [first = pictures.floors.front()](Image& image) { image.sprite = first; });
    }
    // A newly built floor is revealed: the old one fades out, sparkles, the new one fades in.
    floor.Bind<Image>(Into(&ImageHandler::activeFloor))
        .With<CanvasGroup>()
        .With<FadeDip>()
        .With<Animator>([](Animator& fade) {
            // The trigger is answered by code: it runs the dip of the FadeDip on the same object.
            // The result of GetComponent is used untested, so the two components have to stay on
            // one node. The handler works through self and needs no captures.
            fade.OnTrigger("ShouldFade",
                           [](Animator& self) { self.GetComponent<FadeDip>()->Dip(); });
        })
        .Bind<Animator>(Into(&FloorManager::floorFade));
    return Card("OfficeView", 0.0f, 50.0f, 1040.0f, 1160.0f, Color(1.0f, 1.0f, 1.0f, 0.28f))
        .Children({
            Card("OfficeGround", 0.0f, -390.0f, 960.0f, 260.0f, Color(0.47f, 0.78f, 0.42f, 1.0f)),
            std::move(floor),
            Box("FloorParticles", 0.0f, 30.0f, 10.0f, 10.0f)
                .With<ParticleSystem>([](ParticleSystem& p) {
                    // The particle box shares the floor's centre at y 30, so the sparkles start
                    // from the middle of the picture that is being changed.
                    p.burstCount = 40;
                    p.startSpeed = 2.5f;
                    p.startLifetime = 1.2f;
                    p.startColor = Color(1.0f, 0.85f, 0.3f, 1.0f);
                })
                .Bind<ParticleSystem>(Into(&FloorManager::_particles)),
            Label("TapHint", 0.0f, -470.0f, 900.0f, 70.0f, "Tap anywhere to sell!",
                  Bold(40, colour::kWhite)),
        });
}

SceneNode ProductionCard() {
    // The bar is three layers of the same place and size: back, fill and stripes. The fill is one
    // image with two owners, FloorManager and the filling info of AutoProductionHandler. The
    // stripes belong to both of these as well, and GameManager holds their object, so a change to
    // colour, fill or visibility has to suit all of them.
    return Card("Production", 0.0f, -640.0f, 1040.0f, 170.0f, colour::kCard)
        .Children({
            Label("ProductionText", -250.0f, 42.0f, 480.0f, 56.0f, "Production",
                  Bold(36, colour::kInk, kLeft))
                .Bind<Text>(Into(&TextManager::productionText)),
            Label("ProfitBarText", 250.0f, 42.0f, 480.0f, 56.0f, {},
                  Bold(36, colour::kDeepGreen, kRight))
                .Bind<Text>(Into(&TextManager::profitBarText)),
            Card("ProductionBarBack", 0.0f, -34.0f, 980.0f, 60.0f, colour::kTrack)
                .Bind<Image>(Into(&FloorManager::barBackground)),
            Card("ProductionBarFill", 0.0f, -34.0f, 980.0f, 60.0f, colour::kGreen)
                .Bind<Image>(Into(&FloorManager::barFill))
                .Configure<Image>([](Image& fill) {
                    fill.type = Image::Type::Filled;
                    // Empty until the first cycle fills it (a locked production shows no progress).
                    fill.SetFillAmount(0.0f);
                })
                .Bind<Image>(Into(&AutoProductionHandler::fillingInfo, &BarFillInfo::barImage)),
            Box("ProductionBarStripes", 0.0f, -34.0f, 980.0f, 60.0f)
                .With<RawImage>([](RawImage& stripes) {
                    // 16 repeats over a bar of 980 by 60 give tiles about 61 wide and 60 high, so
                    // the stripes are hardly stretched.
                    stripes.texture = "stripes";
                    stripes.color = Color(1.0f, 1.0f, 1.0f, 0.35f);
                    stripes.uvRect = Rect{0.0f, 0.0f, 16.0f, 1.0f}; // repeats along the bar
                })
                .Bind<RawImage>(Into(&AutoProductionHandler::fillingInfo, &BarFillInfo::barStripes),
                                Into(&FloorManager::barStripe))
                .BindObject(Into(&GameManager::barStripes)),
        });
}

// The floating value rises where the finger or the mouse pointer is now: a
// click is handled before the effect component's next frame, and a mouse
// feeds no touches at all.
void AimTapEffects(OnClickParticles& effects) {
    // Without a main camera there is no way to turn the screen point into a world point, so both
    // positions keep their last values and the click still counts.
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        return;
    }
    // A finger goes before the mouse, and with several fingers down the first one in the list is
    // used. The count is tested first because GetTouch(0) needs a touch to read.
    const Vector2 screen =
        Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition().xy();
    // The same point is stored twice, in screen and in world coordinates, and both are set
    // together so that the effect never mixes an old tap with a new one.
    effects.touchPosition = screen;
    effects.touchWorldPosition = camera->ScreenToWorldPoint(Vector3(screen)).xy();
}

} // namespace

std::vector<SceneNode> MainScreenPanel::Nodes(const PanelContext& context) {
    // The handlers in this tree capture the object behind this reference, not the local name, so
    // they stay valid after Nodes returns for as long as the context's parts exist.
    const SceneParts& parts = context.parts;
    // The blocks are stacked by hand around the screen's centre: top bar 800 to 960, profile 650
    // to 790, office -530 to 630, production -725 to -555. Whoever makes one of them taller has to
    // move its neighbours.
    std::vector<SceneNode> nodes;
    // Under the main screen, so menus and panels cover the floating values.
    nodes.push_back(
        SceneNode("MainScreen")
            .Stretch()
            .BindObject(Into(&OnClickParticles::canvas))
            .Children({
                TopBar(),
                ProfileCard(parts),
                OfficeView(context.data.pictures),
                Box("TapArea", 0.0f, 50.0f, 1040.0f, 1160.0f).With<Button>().OnClick([&parts] {
                    // Aiming comes first, so the positions are already those of this tap when
                    // AddClick handles it. The tap area has the same place and size as the office
                    // view, so a tap on any part of the office sells.
                    AimTapEffects(*parts.tapEffects);
                    parts.gameManager->AddClick();
                }),
                // Over the tap area, on the office's left edge under the milestones (the
                // right edge holds the shop and the goal buttons): opens the construction
                // pop-up while a floor is being built.
                Card("BuildingButton", -440.0f, 330.0f, 170.0f, 120.0f, colour::kGold)
                    .With<Button>()
                    .BindObject(Into(&ImageHandler::buildingButton))
                    .Inactive()
                    .OnClick([&parts] {
                        // The timer's check runs before the pop-up is shown. The badge is cleared
                        // last, as the pop-up it calls attention to is then open. The button
                        // itself starts inactive and is bound to ImageHandler, which can thus show
                        // it.
                        parts.floorTimer->CheckFillValue();
                        parts.constructionPopUp->SetActive(true);
                        parts.notifications->NewFloorNotificationOff();
                    })
                    .Children({
                        Badge("BuildingBadge", 70.0f, 46.0f)
                            .BindObject(Into(&NotificationHandler::newFloorNotification)),
                        Icon("BuildingButtonIcon", 0.0f, 14.0f, 76.0f, "🏗️"),
                        Label("BuildingButtonCaption", 0.0f, -40.0f, 160.0f, 36.0f, "Building",
                              Bold(28, colour::kInk)),
                    }),
                ProductionCard(),
            }));
    return nodes;
}

} // namespace tessivane
