#include "scene/MainScene.hpp"

#include "economy/AutoProductionHandler.hpp"
#include "economy/FormulaManager.hpp"
#include "economy/GameManager.hpp"
#include "economy/UpgradeScript.hpp"
#include "engine/Animator.hpp"
#include "engine/Button.hpp"
#include "engine/Camera.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Image.hpp"
#include "engine/Input.hpp"
#include "engine/InputField.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/RawImage.hpp"
#include "engine/Scene.hpp"
#include "engine/Scrollbar.hpp"
#include "engine/Slider.hpp"
#include "engine/Text.hpp"
#include "scene/MainLayout.hpp"
#include "scene/PanelSlide.hpp"
#include "scene/SceneNode.hpp"
#include "scene/ScenePieces.hpp"
#include "services/PlayService.hpp"
#include "state/NewGame.hpp"
#include "ui/AudioManager.hpp"
#include "ui/ImageHandler.hpp"
#include "ui/MenuHandler.hpp"
#include "ui/OnClickParticles.hpp"
#include "ui/PanelSwipe.hpp"
#include "ui/ParticleFadeAndDestroy.hpp"
#include "ui/StatisticsUpdater.hpp"
#include "ui/TextManager.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>

namespace tessivane {

namespace {

const std::string kAvatarPrefix = "AvatarButton";
const std::string kProductPrefix = "ProductButton";
constexpr auto kDiamondRows =
    std::to_array<const char*>({"ManualReset", "AutoReset", "DiscountReset", "BoxPriceReset"});
constexpr auto kPageTabs =
    std::to_array<const char*>({"UpgradePageTab", "OfficePageTab", "DiamondPageTab"});

} // namespace

// --- building ------------------------------------------------------------------

MainScene::MainScene(Scene& scene, SceneData data) : m_scene(scene), m_data(std::move(data)) {
    if (!scene.loading()) {
        throw std::logic_error("the main scene is built into a scene that has not run yet");
    }
    BuildTemplates();
    BuildObjects();
    AddSystems();
    ApplyData();
    WireController();
    WireMenu();
    WireTexts();
    WirePictures();
    WireFounding();
    BindControls();
}

MainScene::~MainScene() = default;

void MainScene::BuildTemplates() {
    m_templates = std::make_unique<Scene>();
    SceneIndex templateIndex;
    GameObject* made = layout::TapValueTemplate().Build(*m_templates, nullptr, templateIndex);
    made->GetComponent<Image>()->raycastTarget = false; // taps go through to the tap area
    auto* effect = made->AddComponent<ParticleFadeAndDestroy>();
    effect->alpha = made->GetComponent<CanvasGroup>();
    effect->valueAdded = made->GetChild(0)->GetComponent<Text>();
    m_tapValueTemplate = made;
}

void MainScene::BuildObjects() {
    const std::size_t avatarCount = m_data.pictures.avatars.size();
    // The last product picture stands for a run not made yet: not a choice.
    const std::size_t productCount =
        std::min<std::size_t>(m_data.pictures.products.size(), PictureTable::NoRunProduct);
    const std::size_t floorCount = m_data.pictures.floors.size();
    SceneNode canvas = SceneNode("Canvas")
                           .Size(1080.0f, 1920.0f)
                           .Children({
                               layout::Background(),
                               layout::MainScreen(),
                               layout::MenuButtons(),
                               layout::MenuOverlay(),
                               layout::CloudPanel(floorCount),
                               layout::StatisticsPanel(),
                               layout::SettingsPanel(),
                               layout::DroneOverlay(),
                               layout::DronePopUp(),
                               layout::NewGamePanel(avatarCount, productCount),
                           });
    canvas.Build(m_scene, nullptr, m_index);
}

void MainScene::AddSystems() {
    // Behaviours without a place on the canvas, in the order they wake.
    SceneNode systems = SceneNode("Systems").Children({
        SceneNode("MainCamera").World(0.0f, 0.0f, -10.0f).With<Camera>(),
        SceneNode("AudioManager").With<AudioManager>(),
        SceneNode("PlayService").With<PlayService>(),
        SceneNode("FormulaManager").With<FormulaManager>(),
        SceneNode("TextManager").With<TextManager>(),
        SceneNode("ImageHandler").With<ImageHandler>(),
        SceneNode("OnClickParticles").With<OnClickParticles>(),
        SceneNode("MenuHandler").With<MenuHandler>(),
        SceneNode("Upgrades").With<UpgradeScript>(),
        SceneNode("GameManager").With<GameManager>(),
        SceneNode("AutoProduction").With<AutoProductionHandler>(),
    });
    systems.Build(m_scene, nullptr, m_index);
    audio = m_index.Get<AudioManager>("AudioManager");
    playService = m_index.Get<PlayService>("PlayService");
    formulas = m_index.Get<FormulaManager>("FormulaManager");
    texts = m_index.Get<TextManager>("TextManager");
    images = m_index.Get<ImageHandler>("ImageHandler");
    tapEffects = m_index.Get<OnClickParticles>("OnClickParticles");
    menu = m_index.Get<MenuHandler>("MenuHandler");
    upgrades = m_index.Get<UpgradeScript>("Upgrades");
    gameManager = m_index.Get<GameManager>("GameManager");
    production = m_index.Get<AutoProductionHandler>("AutoProduction");
    newGame = m_index.Object("NewGamePanel")->AddComponent<NewGame>();
}

void MainScene::ApplyData() {
    formulas->floorTimeTable.timeRef = m_data.economy.timeRef;
    formulas->discountLevelReference = m_data.economy.discountLevelReference;
    formulas->LevelPrice = m_data.economy.levelPrice;
    audio->sounds = m_data.sounds.MakeSounds();
    m_data.pictures.ApplyTo(*images);
    texts->_textToParse = &m_data.notation;
}

// --- wiring ----------------------------------------------------------------------

void MainScene::WireController() {
    GameManager& gm = *gameManager;
    gm._upgradeScript = upgrades;
    gm._fManager = formulas;
    gm._textManager = texts;
    gm._imageHandler = images;
    gm._particles = tapEffects;
    gm._playService = playService;
    gm._autoProduction = production;
    gm.newGamePanel = m_index.Object("NewGamePanel");
    gm.newGameScript = m_index.Object("NewGamePanel");
    gm.dronePopUp = m_index.Object("DronePopUp");
    gm.overlayPanel = m_index.Object("OverlayPanel");
    gm.diamondImage = m_index.Object("DroneDiamondImage");
    gm.cashImage = m_index.Object("DroneCashImage");
    gm.diamondParticle = m_index.Get<ParticleSystem>("DroneDiamondParticle");
    gm.cashParticle = m_index.Get<ParticleSystem>("DroneCashParticle");
    gm.retrieveButton = m_index.Object("DroneRetrieveButton");
    gm.adButton = m_index.Object("DroneAdButton");
    gm.barStripes = m_index.Object("ProductionBarStripes");
    gm.manualBuyBt = m_index.Get<CanvasGroup>("ManualBuyButton");
    gm.autoBuyBt = m_index.Get<CanvasGroup>("AutoBuyButton");
    gm.marketingBuyBt = m_index.Get<CanvasGroup>("MarketingBuyButton");
    gm.boxPriceBuyBt = m_index.Get<CanvasGroup>("BoxPriceResetBuyButton");
    gm.offlineIncomeBuyBt = m_index.Get<CanvasGroup>("OfflineIncomeBuyButton");
    gm.levelBuyBt = m_index.Get<CanvasGroup>("LevelBuyButton");
    gm.autoBar = m_index.Get<Image>("AutoBar");
    gm.marketingBar = m_index.Get<Image>("MarketingBar");
    gm.offlineIncomeBar = m_index.Get<Image>("OfflineIncomeBar");
    // The drone pop-up's value is written by the controller until the text
    // display takes that text over.
    Text* droneValue = m_index.Get<Text>("DroneValue");
    TextManager* display = texts;
    gm.later.setDronePopUpText = [droneValue, display](std::int32_t quantity, std::int32_t index) {
        const GameData& data = GameData::dataInstance();
        if (index == 1) {
            droneValue->text = TextManager::CashFormatting(quantity);
        } else if (index == 2) {
            const BigInt value = data.floorInfo.LevelFormulaAssist / BigInt(100) * BigInt(quantity);
            droneValue->text = value < BigInt(100) ? TextManager::CashFormatting(100)
                                                   : display->CashFormatting(value);
        }
    };

    production->_gameData = gameManager;
    production->_textManager = texts;
    production->fillingInfo.barImage = m_index.Get<Image>("ProductionBarFill");
    production->fillingInfo.barImage->type = Image::Type::Filled;
    // Empty until the first cycle fills it (a locked production shows no progress).
    production->fillingInfo.barImage->SetFillAmount(0.0f);
    production->fillingInfo.barStripes = m_index.Get<RawImage>("ProductionBarStripes");

    tapEffects->particleTemplate = m_tapValueTemplate;
    // Under the main screen, so menus and panels cover the floating values.
    tapEffects->canvas = m_index.Object("MainScreen");
}

void MainScene::WireMenu() {
    upgrades->_gManager = gameManager;
    upgrades->_fManager = formulas;
    upgrades->_textManager = texts;
    upgrades->_autoProduction = production;
    for (const char* row : kDiamondRows) {
        upgrades->_unlockImage.push_back(m_index.Object(std::string(row) + "Lock"));
    }
    for (const char* bar : {"AutoBar", "MarketingBar", "OfflineIncomeBar"}) {
        m_index.Get<Image>(bar)->type = Image::Type::Filled;
    }

    menu->musicSlider = m_index.Get<Slider>("MusicSlider");
    menu->soundSlider = m_index.Get<Slider>("SoundSlider");
    menu->overlayPanel = m_index.Object("MenuOverlay");
    menu->menuButtons = m_index.Object("MenuButtons");
    menu->menuScrollBar = m_index.Get<Scrollbar>("MenuScrollBar");
    menu->cloudAnimator = m_index.Get<Animator>("CloudPanel");
    cloud = m_index.Get<PanelSlide>("CloudPanel");
    PanelSlide* slide = cloud;
    menu->cloudAnimator->OnTrigger("ShouldOpen",
                                   [slide](Animator&) { slide->SlideTo(layout::kCloudOpenY); });
    menu->cloudAnimator->OnTrigger("ShouldClose",
                                   [slide](Animator&) { slide->SlideTo(layout::kCloudClosedY); });
    menu->menuScrollBar->onValueChanged.AddListener([this](float page) { ShowMenuPage(page); });
    ShowMenuPage(menu->menuScrollBar->value());

    floors = m_index.Get<PanelSwipe>("OfficeFloors");
    floors->Left = m_index.Get<Button>("FloorLeftButton");
    floors->Right = m_index.Get<Button>("FloorRightButton");
    floors->Left->interactable = false; // the carousel starts on the first floor
}

void MainScene::ShowMenuPage(float page) const {
    const auto last = static_cast<float>(layout::kPageCount - 1);
    m_index.Object("MenuPages")->transform.anchoredPosition.x = -page * last * layout::kPageStep;
    const auto shown = static_cast<std::size_t>(std::lround(page * last));
    for (std::size_t i = 0; i < std::size(kPageTabs); ++i) {
        m_index.Get<Image>(kPageTabs[i])->color =
            i == shown ? pieces::palette::kOrange : pieces::palette::kMuted;
    }
}

void MainScene::ShowSwitch(const std::string& key, bool on) const {
    constexpr float kKnobTravel = 45.0f;
    const Color colour = on ? pieces::palette::kGreen : pieces::palette::kMuted;
    m_index.Get<Image>(key + "Slider")->color = colour;
    m_index.Object(key + "SliderKnob")->transform.anchoredPosition.x =
        on ? kKnobTravel : -kKnobTravel;
    m_index.Get<Image>(key + "ToggleButton")->color = colour;
    m_index.Get<Text>(key + "ToggleButtonCaption")->text = on ? "On" : "Off";
}

void MainScene::HighlightChoice(const std::string& prefix, std::size_t chosen) const {
    for (std::size_t i = 0; m_index.Has(prefix + std::to_string(i)); ++i) {
        m_index.Get<Image>(prefix + std::to_string(i))->color =
            i == chosen ? pieces::palette::kGold : pieces::palette::kCard;
    }
}

void MainScene::AimTapEffects() const {
    // The floating value rises where the finger or the mouse pointer is now:
    // a click is handled before the effect component's next frame, and a
    // mouse feeds no touches at all.
    const Camera* camera = Camera::main();
    if (camera == nullptr) {
        return;
    }
    const Vector2 screen =
        Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition().xy();
    tapEffects->touchPosition = screen;
    tapEffects->touchWorldPosition = camera->ScreenToWorldPoint(Vector3(screen)).xy();
}

void MainScene::WireTexts() {
    TextManager& t = *texts;
    const auto text = [this](std::string_view name) { return m_index.Get<Text>(name); };
    t.cashTextBox = text("CashTextBox");
    t.resetCurrencyBox = text("ResetCurrencyBox");
    t.ticketTextBox = text("TicketTextBox");
    t.profitBarText = text("ProfitBarText");
    t._rollCount = text("RollCount");
    t.warningTextBox = text("WarningText");
    t.floorLevel = text("FloorLevelTextBox");
    t.floorFormula = text("FloorFormula");
    t.manualLevel = text("ManualLevel");
    t.manualFormula = text("ManualFormula");
    t.manualDescription = text("ManualDescription");
    t.manualNext = text("ManualNext");
    t.autoLevel = text("AutoLevel");
    t.autoFormula = text("AutoFormula");
    t.autoDescription = text("AutoDescription");
    t.autoNext = text("AutoNext");
    t.marketingLevel = text("MarketingLevel");
    t.marketingFormula = text("MarketingFormula");
    t.marketingDescription = text("MarketingDescription");
    t.marketingNext = text("MarketingNext");
    t.offlineIncomeLevel = text("OfflineIncomeLevel");
    t.offlineIncomeFormula = text("OfflineIncomeFormula");
    t.offlineIncomeDescription = text("OfflineIncomeDescription");
    t.offlineNext = text("OfflineIncomeNext");
    t.manualResetLevel = text("ManualResetLevel");
    t.manualResetFormula = text("ManualResetFormula");
    t.manualResetDescription = text("ManualResetDescription");
    t.manualResetNextLevel = text("ManualResetNextLevel");
    t.autoResetLevel = text("AutoResetLevel");
    t.autoResetFormula = text("AutoResetFormula");
    t.autoResetDescription = text("AutoResetDescription");
    t.autoResetNextLevel = text("AutoResetNextLevel");
    t.discountResetLevel = text("DiscountResetLevel");
    t.discountResetFormula = text("DiscountResetFormula");
    t.discountResetDescription = text("DiscountResetDescription");
    t.discountResetNextLevel = text("DiscountResetNextLevel");
    t.boxPriceResetLevel = text("BoxPriceResetLevel");
    t.boxPriceResetFormula = text("BoxPriceResetFormula");
    t.boxPriceResetDescription = text("BoxPriceResetDescription");
    t.boxPriceResetNextLevel = text("BoxPriceResetNextLevel");
    t.profileName = text("ProfileName");
    t.profileCompany = text("ProfileCompany");
    t.productName = text("ProductName");
    t.productionText = text("ProductionText");
    t.allTimeCash = text("StatisticsAllTimeCash");
    t.totalReset = text("StatisticsTotalReset");
    t.bestResetCash = text("StatisticsBestResetCash");
    t.bestResetName = text("StatisticsBestResetName");
    t.lastResetCash = text("StatisticsLastResetCash");
    t.lastResetName = text("StatisticsLastResetName");
    t.thisResetCash = text("StatisticsThisResetCash");
    t.thisResetName = text("StatisticsThisResetName");
    t.thisProductTime = text("StatisticsThisProductTime");
    t.thisProductTimeNameBox = text("StatisticsThisProductTimeName");
    t.allTimePlayed = text("StatisticsAllTimePlayed");
    t.allTimeResetCurrency = text("StatisticsAllTimeResetCurrency");
    t.SettingsVersionText = text("SettingsVersionText");
    m_index.Get<StatisticsUpdater>("StatisticsPanel")->_textManager = texts;
}

void MainScene::WirePictures() {
    ImageHandler& pictures = *images;
    pictures.playerAvatarImage = m_index.Get<Image>("AvatarImage");
    pictures.playerProductImage = m_index.Get<Image>("ProductImage");
    pictures.activeFloor = m_index.Get<Image>("OfficeFloor");
    pictures.statisticsThisProductImage = m_index.Get<Image>("StatisticsThisProductImage");
    pictures.statisticsBestProductImage = m_index.Get<Image>("StatisticsBestProductImage");
    pictures.statisticsLastProductImage = m_index.Get<Image>("StatisticsLastProductImage");
    for (std::size_t i = 0; m_index.Has(kAvatarPrefix + std::to_string(i)); ++i) {
        m_index.Get<Image>(kAvatarPrefix + std::to_string(i) + "Picture")->sprite =
            m_data.pictures.avatars[i];
    }
    for (std::size_t i = 0; m_index.Has(kProductPrefix + std::to_string(i)); ++i) {
        m_index.Get<Image>(kProductPrefix + std::to_string(i) + "Picture")->sprite =
            m_data.pictures.products[i];
    }
    for (std::size_t i = 0; i < m_data.pictures.floors.size(); ++i) {
        m_index.Get<Image>("FloorPicture" + std::to_string(i))->sprite = m_data.pictures.floors[i];
    }
    if (!m_data.pictures.floors.empty()) {
        pictures.activeFloor->sprite = m_data.pictures.floors.front();
    }
}

void MainScene::WireFounding() {
    NewGame& founding = *newGame;
    founding.playerName = m_index.Get<InputField>("PlayerNameInput");
    founding.playerCompany = m_index.Get<InputField>("CompanyNameInput");
    founding.playerProduct = m_index.Get<InputField>("ProductNameInput");
    founding.readyButton = m_index.Get<Button>("ReadyButton");
    founding.readyButtonTwo = m_index.Get<Button>("ReadyButtonTwo");
    founding._playerNameBox = m_index.Get<Text>("ProfileName");
    founding._companyNameBox = m_index.Get<Text>("ProfileCompany");
    founding._productNameBox = m_index.Get<Text>("ProductName");
}

void MainScene::Bind(std::string_view control, std::function<void()> action) {
    m_index.Get<Button>(control)->onClick.AddListener(std::move(action));
}

void MainScene::BindControls() {
    GameManager* gm = gameManager;
    UpgradeScript* u = upgrades;
    Bind("TapArea", [this, gm] {
        AimTapEffects();
        gm->AddClick();
    });

    Bind("ManualBuyButton", [u] { u->ProductLevelUpgrade(); });
    Bind("AutoBuyButton", [u] { u->AutoProductionUpgrade(); });
    Bind("MarketingBuyButton", [u] { u->MarketingUpgrade(); });
    Bind("OfflineIncomeBuyButton", [u] { u->OfflineIncomeUpgrade(); });
    Bind("LevelBuyButton", [u] { u->LevelUpgrade(); });
    Bind("ManualResetBuyButton", [u] { u->MarketResearchUpgrade(); });
    Bind("AutoResetBuyButton", [u] { u->AutoInstanceResetUpgrade(); });
    Bind("DiscountResetBuyButton", [u] { u->DiscountResetUpgrade(); });
    Bind("BoxPriceResetBuyButton", [u] { u->BoxPriceResetUpgrade(); });

    BindMenu();
    GameObject* statisticsPanel = m_index.Object("StatisticsPanel");
    GameObject* settingsPanel = m_index.Object("SettingsPanel");
    ImageHandler* pictures = images;
    Bind("StatisticsButton", [statisticsPanel, pictures] {
        statisticsPanel->SetActive(true);
        pictures->CheckStatistics();
    });
    Bind("StatisticsCloseButton", [statisticsPanel] { statisticsPanel->SetActive(false); });
    Bind("SettingsButton", [settingsPanel] { settingsPanel->SetActive(true); });
    Bind("SettingsCloseButton", [settingsPanel] { settingsPanel->SetActive(false); });
    Bind("SaveProgressButton", [gm] { gm->OnSaveProgress(); });
    Bind("SignInButton", [gm] { gm->LogInOrLogOut(); });
    MenuHandler* handler = menu;
    Bind("MusicToggleButton", [handler] { handler->MusicToggle(); });
    Bind("SoundToggleButton", [handler] { handler->SoundToggle(); });
    m_index.Get<Slider>("MusicSlider")->onValueChanged.AddListener([this, handler](float value) {
        handler->ChangeMusicValue();
        ShowSwitch("Music", value > 0.5f);
    });
    m_index.Get<Slider>("SoundSlider")->onValueChanged.AddListener([this, handler](float value) {
        handler->ChangeSoundValue();
        ShowSwitch("Sound", value > 0.5f);
    });
    ShowSwitch("Music", m_index.Get<Slider>("MusicSlider")->value() > 0.5f);
    ShowSwitch("Sound", m_index.Get<Slider>("SoundSlider")->value() > 0.5f);

    // The drone pop-up: arm the reward first, then show the ad.
    GameObject* popUp = m_index.Object("DronePopUp");
    GameObject* overlay = m_index.Object("OverlayPanel");
    Bind("DroneAdButton", [gm] {
        gm->DoubleDiamond(3);
        gm->CallRewardedAd();
    });
    const auto collect = [gm, popUp, overlay] {
        gm->DronePayOut();
        popUp->SetActive(false);
        overlay->SetActive(false);
    };
    Bind("DroneRetrieveButton", collect);
    Bind("DroneCloseButton", collect);

    NewGame* founding = newGame;
    for (std::int32_t i = 0; m_index.Has(kAvatarPrefix + std::to_string(i)); ++i) {
        Bind(kAvatarPrefix + std::to_string(i), [this, founding, i] {
            founding->SetPlayerAvatar(i);
            HighlightChoice(kAvatarPrefix, static_cast<std::size_t>(i));
        });
    }
    for (std::int32_t i = 0; m_index.Has(kProductPrefix + std::to_string(i)); ++i) {
        Bind(kProductPrefix + std::to_string(i), [this, founding, i] {
            founding->SetPlayerProduct(i);
            HighlightChoice(kProductPrefix, static_cast<std::size_t>(i));
        });
    }
    GameObject* stepOne = m_index.Object("NewGameStepOne");
    GameObject* stepTwo = m_index.Object("NewGameStepTwo");
    Bind("ReadyButton", [founding, stepOne, stepTwo] {
        founding->FirstCreationScreen();
        stepOne->SetActive(false);
        stepTwo->SetActive(true);
    });
    Bind("ReadyButtonTwo", [founding] { founding->SecondCreationScreen(); });
}

void MainScene::BindMenu() {
    MenuHandler* handler = menu;
    Bind("UpgradeTabButton", [handler] { handler->OpenUpgradeMenu(layout::kUpgradePage); });
    Bind("OfficeTabButton", [handler] { handler->OpenUpgradeMenu(layout::kOfficePage); });
    Bind("DiamondTabButton", [handler] { handler->OpenUpgradeMenu(layout::kDiamondPage); });
    Bind("MenuOverlay", [handler] { handler->CloseByOverlay(); });
    Bind("MenuCloseButton", [handler] { handler->CloseByOverlay(); });
    Scrollbar* bar = menu->menuScrollBar;
    const std::array pages = {layout::kUpgradePage, layout::kOfficePage, layout::kDiamondPage};
    for (std::size_t i = 0; i < std::size(kPageTabs); ++i) {
        const float page = pages[i];
        Bind(kPageTabs[i], [bar, page] { bar->SetValue(page); });
    }
    PanelSwipe* carousel = floors;
    Bind("FloorLeftButton", [carousel] { carousel->SwipeToLeft(); });
    Bind("FloorRightButton", [carousel] { carousel->SwipeToRight(); });
}

// --- driving it ----------------------------------------------------------------

bool MainScene::Press(std::string_view control) const {
    return m_index.Get<Button>(control)->Click();
}

void MainScene::Type(std::string_view control, std::string_view text) const {
    auto* field = m_index.Get<InputField>(control);
    field->SetText(text);
    field->EndEdit();
}

} // namespace tessivane
