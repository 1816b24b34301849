/*
 * Describes the objects that run the game behind the canvas as children of one node, and wires
 * them together on the way. A lambda given to With fills in a component's settings, while Into
 * targets place the component in SceneParts slots and in fields of other behaviours. A field
 * target names a behaviour type, not an object, so it may point either way along the list:
 * TextManager goes into GameManager further down, GameManager into UpgradeScript further up. The
 * list order still matters, because some later behaviours read state that GameManager loads on
 * waking.
 */
#include "scene/SceneSystems.hpp"

#include "economy/AutoProductionHandler.hpp"
#include "economy/FormulaManager.hpp"
#include "economy/GameManager.hpp"
#include "economy/OfflineHandler.hpp"
#include "economy/ResetManager.hpp"
#include "economy/UpgradeScript.hpp"
#include "engine/Camera.hpp"
#include "goals/MilestoneHandler.hpp"
#include "goals/MissionHandler.hpp"
#include "growth/FloorManager.hpp"
#include "growth/FranchiseManager.hpp"
#include "growth/Timer.hpp"
#include "rewards/BonusTimer.hpp"
#include "rewards/CheckBonusColor.hpp"
#include "rewards/DiamondShopMenu.hpp"
#include "rewards/DroneHandler.hpp"
#include "scene/PlatformServices.hpp"
#include "services/AchievementsManager.hpp"
#include "services/AdsManager.hpp"
#include "services/NotificationHandler.hpp"
#include "services/PlayService.hpp"
#include "services/SystemNotificationScript.hpp"
#include "ui/AudioManager.hpp"
#include "ui/ImageHandler.hpp"
#include "ui/MenuHandler.hpp"
#include "ui/OnClickParticles.hpp"
#include "ui/ResetTutorialScript.hpp"
#include "ui/StatisticsUpdater.hpp"
#include "ui/TextManager.hpp"
#include "ui/TutorialScript.hpp"

namespace tessivane {

// Returns the description by value, but its lambdas hold references to the scene data and to
// templates. Both must still exist whenever those lambdas run, so a caller must not let its
// SceneTemplates go before the node has been built. The template pointers default to null and are
// passed on as they are.
SceneNode SceneSystems(const PanelContext& context, const SceneTemplates& templates) {
    // Capturing a local reference by reference captures the object it names, so the lambdas below
    // refer to the scene data itself and not to this name, which ends with the function.
    const SceneData& data = context.data;
    // The context is const but its parts must be writable, because the bindings below fill these
    // slots.
    SceneParts& parts = context.parts;
    // Moving an entry changes when it wakes: GameManager has to stay above OfflineHandler and
    // FloorManager. A new system needs an Into target for each field that should point to it,
    // since the wiring is spelled out here entry by entry.
    return SceneNode("Systems").Children({
        SceneNode("MainCamera")
            .World(0.0f, 0.0f, -10.0f)
            .With<Camera>(Into(&FloorManager::background)),
        SceneNode("AudioManager")
            .With<AudioManager>(
                [&data](AudioManager& audio) { audio.sounds = data.sounds.MakeSounds(); })
            .Bind<AudioManager>(Into(parts.audio)),
        SceneNode("PlayService")
            .With<PlayService>([&data](PlayService& service) {
                service.leaderboardId = data.services.defaultLeaderboard;
                // Without a platform the client keeps the value PlayService starts with. The ads
                // and notification entries below use the same test, so none of the three goes
                // through a null platform.
                if (data.platform) {
                    // Only the address is kept, so the client must outlive the service that calls
                    // through it.
                    service.client = &data.platform->client();
                }
            })
            .Bind<PlayService>(Into(parts.playService), Into(&GameManager::_playService),
                               Into(&TextManager::pServ), Into(&AchievementsManager::pServ),
                               Into(&OfflineHandler::_saveManager)),
        SceneNode("AchievementsManager")
            .With<AchievementsManager>([&data](AchievementsManager& achievements) {
                // ReadAchievements fills these ids and refuses one that appears twice, so no two
                // fields name the same achievement.
                achievements.ids = data.services.achievementIds;
                // ServicesData::From accepts the money thresholds only when they climb strictly
                // from millionaire to decillionaire, so an amount that reaches one has also
                // reached those before it.
                achievements.thresholds = data.services.thresholds;
            })
            .Bind<AchievementsManager>(Into(&TextManager::_achievements),
                                       Into(&BonusTimer::achievementsManager)),
        SceneNode("AdsManager").With<AdsManager>([&data](AdsManager& ads) {
            ads.rewardedUnitId = data.services.rewardedUnitId;
            ads.interstitialUnitId = data.services.interstitialUnitId;
            if (data.platform) {
                // Points at a member inside the platform object, so the platform must stay in
                // place for as long as the manager uses its ads.
                ads.client = &data.platform->ads;
            }
        }),
        SceneNode("NotificationHandler")
            .With<NotificationHandler>(Into(parts.notifications), Into(&BonusTimer::notifications)),
        SceneNode("SystemNotification")
            .With<SystemNotificationScript>([&data](SystemNotificationScript& script) {
                // ReadNotification lets the channel's importance be 0, 2, 3 or 4 and nothing else.
                script.channel = data.services.channel;
                script.notification = data.services.notification;
                // A span made from whole hours, from 1 up to the longest delay the notifications
                // service takes; a setting of 24 arrives here as 24 hours.
                script.fireAfter = data.services.notificationFireAfter;
                if (data.platform) {
                    script.service = &data.platform->notifications;
                }
            }),
        SceneNode("FormulaManager")
            .With<FormulaManager>([&data](FormulaManager& formulas) {
                // GameManager and UpgradeScript are both bound to this one manager, so a change to
                // these three economy settings reaches both.
                formulas.floorTimeTable.timeRef = data.economy.timeRef;
                formulas.discountLevelReference = data.economy.discountLevelReference;
                formulas.LevelPrice = data.economy.levelPrice;
            })
            .Bind<FormulaManager>(Into(parts.formulas), Into(&GameManager::_fManager),
                                  Into(&UpgradeScript::_fManager)),
        SceneNode("TextManager")
            .With<TextManager>([&data](TextManager& texts) {
                // Takes the address of the notation, unlike the fade time below, which is a plain
                // number. The scene data must therefore outlive the text manager's use of it.
                texts._textToParse = &data.notation;
                // TextDisplayData::From has already limited this to above 0 and at most 60
                // seconds.
                texts._fadeOutTime = data.texts.warningFadeOutTime;
            })
            .Bind<TextManager>(
                Into(parts.texts), Into(&GameManager::_textManager),
                Into(&DiamondShopMenu::_textManager), Into(&UpgradeScript::_textManager),
                Into(&AutoProductionHandler::_textManager), Into(&StatisticsUpdater::_textManager),
                Into(&MissionHandler::_textManager), Into(&FranchiseManager::_textManager),
                Into(&OfflineHandler::_textManager), Into(&ResetManager::_textManager),
                Into(&TutorialScript::_textManager)),
        SceneNode("ImageHandler")
            .With<ImageHandler>([&data](ImageHandler& images) { data.pictures.ApplyTo(images); })
            .Bind<ImageHandler>(Into(parts.images), Into(&GameManager::_imageHandler),
                                Into(&FloorManager::_imgHandler), Into(&Timer::_imgHandler),
                                Into(&ResetManager::_imgHandler)),
        SceneNode("OnClickParticles")
            .With<OnClickParticles>([&templates](OnClickParticles& effects) {
                // The template lives in another scene and is only pointed to, so it has to last as
                // long as taps may copy it.
                effects.particleTemplate = templates.tapValue;
            })
            .Bind<OnClickParticles>(Into(parts.tapEffects), Into(&GameManager::_particles),
                                    Into(&TutorialScript::_particles)),
        SceneNode("MenuHandler").With<MenuHandler>(Into(parts.menu)),
        SceneNode("Upgrades")
            .With<UpgradeScript>(Into(parts.upgrades), Into(&GameManager::_upgradeScript),
                                 Into(&MilestoneHandler::_upScript)),
        SceneNode("GameManager")
            .With<GameManager>(
                Into(parts.gameManager), Into(&UpgradeScript::_gManager),
                Into(&AutoProductionHandler::_gameData), Into(&FloorManager::_gManager),
                Into(&Timer::_gManager), Into(&ResetManager::_gManager),
                Into(&ResetTutorialScript::_gManager), Into(&TutorialScript::_gManager)),
        // After the controller, which loads the stored state when it wakes.
        SceneNode("OfflineHandler").With<OfflineHandler>(Into(parts.offline)),
        SceneNode("ResetManager").With<ResetManager>(Into(parts.reset)),
        SceneNode("ResetTutorialScript")
            .With<ResetTutorialScript>(
                [&data](ResetTutorialScript& tutorial) { tutorial.SetTexts(data.resetTutorial); })
            .Bind<ResetTutorialScript>(Into(parts.resetTutorial)),
        SceneNode("AutoProduction")
            .With<AutoProductionHandler>(
                Into(parts.production), Into(&GameManager::_autoProduction),
                Into(&UpgradeScript::_autoProduction), Into(&TutorialScript::_autoProduction)),
        // After the controller, which loads the state they read when they wake.
        SceneNode("FloorManager")
            .With<FloorManager>([&data](FloorManager& floors) {
                // The lambda sets just the colours. The manager's other links come from entries
                // above: its background from MainCamera, _imgHandler from ImageHandler and
                // _gManager from GameManager.
                floors.colors = data.colors.schemes;
                floors.disabledColor = data.colors.disabledColor;
                floors.disabledColorBg = data.colors.disabledColorBg;
            })
            .Bind<FloorManager>(Into(parts.floorManager), Into(&Timer::_floorManager)),
        SceneNode("FloorTimer")
            .With<Timer>(Into(parts.floorTimer), Into(&ResetManager::calcFloorTime)),
        SceneNode("MilestoneHandler")
            .With<MilestoneHandler>(
                [&data](MilestoneHandler& milestones) { milestones.tables = data.milestones; })
            .Bind<MilestoneHandler>(Into(parts.milestones)),
        // The board's countdown and the marker's move are routines of this
        // object, which stays active while the shop is closed.
        SceneNode("DiamondShop")
            .With<DiamondShopMenu>(
                [&data](DiamondShopMenu& shop) { shop.tables = data.diamondShop; })
            .Bind<DiamondShopMenu>(Into(parts.diamondShop)),
        SceneNode("Missions")
            .With<MissionHandler>(
                [&data](MissionHandler& missions) { missions.missionTable = data.missions.table; })
            .Bind<MissionHandler>(Into(parts.missions), Into(&TutorialScript::_missionHandler)),
        SceneNode("Franchises")
            .With<FranchiseManager>(
                [&data](FranchiseManager& franchises) { data.franchises.ApplyTo(franchises); })
            .Bind<FranchiseManager>(Into(parts.franchises), Into(&TextManager::_franchises)),
        // Counts down while the bonus menu is closed.
        SceneNode("BonusTimer")
            .With<BonusTimer>(Into(parts.bonus), Into(&CheckBonusColor::bonus))
            .With<CheckBonusColor>(),
        SceneNode("DroneHandler").With<DroneHandler>([&data, &templates](DroneHandler& drones) {
            // Each kind of drone has its own pair of times, so tuning the ordinary drone leaves
            // the golden one alone.
            drones.minTime = data.drones.drone.minTime;
            drones.maxTime = data.drones.drone.maxTime;
            // goldeMinTime is how the handler spells this field; it pairs with goldenMaxTime
            // below.
            drones.goldeMinTime = data.drones.goldenDrone.minTime;
            drones.goldenMaxTime = data.drones.goldenDrone.maxTime;
            // Both templates are pointers to objects owned elsewhere, and they must remain for as
            // long as the handler copies drones from them.
            drones.droneTemplate = templates.drone;
            drones.goldenDroneTemplate = templates.goldenDrone;
        }),
    });
}

} // namespace tessivane
