#include "scene/MainScene.hpp"

#include "economy/AutoProductionHandler.hpp"
#include "economy/FormulaManager.hpp"
#include "economy/GameManager.hpp"
#include "economy/UpgradeScript.hpp"
#include "engine/Button.hpp"
#include "engine/Camera.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/Image.hpp"
#include "engine/InputField.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/RawImage.hpp"
#include "engine/Scene.hpp"
#include "engine/Slider.hpp"
#include "engine/Text.hpp"
#include "scene/SceneNode.hpp"
#include "services/PlayService.hpp"
#include "state/NewGame.hpp"
#include "ui/AudioManager.hpp"
#include "ui/ImageHandler.hpp"
#include "ui/MenuHandler.hpp"
#include "ui/OnClickParticles.hpp"
#include "ui/ParticleFadeAndDestroy.hpp"
#include "ui/StatisticsUpdater.hpp"
#include "ui/TextManager.hpp"

#include <stdexcept>
#include <string>
#include <utility>

namespace tessivane {

namespace {

// --- a small vocabulary of UI pieces ---------------------------------------------

SceneNode Box(std::string name, float x, float y, float width, float height) {
    SceneNode node(std::move(name));
    node.At(x, y).Size(width, height);
    return node;
}

SceneNode Label(std::string name, float x, float y, float width, float height,
                std::string text = {}, int fontSize = 40) {
    return Box(std::move(name), x, y, width, height).With<Text>([text, fontSize](Text& label) {
        label.text = text;
        label.fontSize = fontSize;
        label.bestFit = true;
        label.resizeTextMaxSize = fontSize;
    });
}

SceneNode Picture(std::string name, float x, float y, float width, float height,
                  Color color = Color::white()) {
    return Box(std::move(name), x, y, width, height).With<Image>([color](Image& image) {
        image.color = color;
    });
}

// A pressable panel with its caption as a child text named `captionName`.
SceneNode Pressable(std::string name, float x, float y, float width, float height,
                    std::string captionName, std::string caption, Color color) {
    return Picture(std::move(name), x, y, width, height, color)
        .With<Button>()
        .Child(SceneNode(std::move(captionName)).Stretch().With<Text>([caption](Text& text) {
            text.text = caption;
            text.fontSize = 36;
            text.bestFit = true;
        }));
}

SceneNode ButtonNode(const std::string& name, float x, float y, float width, float height,
                     std::string caption) {
    return Pressable(name, x, y, width, height, name + "Caption", std::move(caption),
                     Color(0.95f, 0.78f, 0.25f, 1.0f));
}

// A buy button: fades as a group, shows its price as the caption.
SceneNode BuyButton(const std::string& name, float x, float y, std::string priceName) {
    return Pressable(name, x, y, 230.0f, 110.0f, std::move(priceName), {},
                     Color(0.36f, 0.72f, 0.36f, 1.0f))
        .With<CanvasGroup>();
}

SceneNode Input(std::string name, float x, float y, std::string placeholder) {
    return Picture(std::move(name), x, y, 800.0f, 100.0f)
        .With<InputField>([placeholder](InputField& field) {
            field.placeholder = placeholder;
            field.characterLimit = 24;
        });
}

// One row of the money menu: level, description, next-level preview, buy button.
SceneNode MoneyRow(const std::string& key, float y, bool withBar, const std::string& levelName,
                   const std::string& priceName) {
    SceneNode row = Picture(key + "Row", 0.0f, y, 1040.0f, 150.0f, Color(1.0f, 1.0f, 1.0f, 0.85f));
    row.Child(Label(levelName, -330.0f, 45.0f, 340.0f, 50.0f, "Level: 1", 36));
    if (key != "Level") {
        row.Child(Label(key + "Description", -160.0f, -25.0f, 680.0f, 80.0f, {}, 28));
        row.Child(Label(key + "Next", 130.0f, 45.0f, 260.0f, 40.0f, {}, 28));
    }
    row.Child(BuyButton(key + "BuyButton", 390.0f, 0.0f, priceName));
    if (withBar) {
        row.Child(
            Picture(key + "BarBack", 130.0f, -62.0f, 300.0f, 18.0f, Color(0.8f, 0.8f, 0.8f, 1.0f)));
        row.Child(
            Picture(key + "Bar", 130.0f, -62.0f, 300.0f, 18.0f, Color(0.3f, 0.6f, 1.0f, 1.0f)));
    }
    return row;
}

// One row of the diamond menu, with its lock cover on top.
SceneNode DiamondRow(const std::string& key, float y) {
    return Picture(key + "Row", 0.0f, y, 1040.0f, 170.0f, Color(0.85f, 0.92f, 1.0f, 0.9f))
        .Children({
            Label(key + "Level", -330.0f, 50.0f, 340.0f, 50.0f, "Locked", 36),
            Label(key + "Description", -160.0f, -25.0f, 680.0f, 90.0f, {}, 28),
            Label(key + "NextLevel", 130.0f, 50.0f, 260.0f, 40.0f, {}, 28),
            BuyButton(key + "BuyButton", 390.0f, 0.0f, key + "Formula"),
            Picture(key + "Lock", 0.0f, 0.0f, 1040.0f, 170.0f, Color(0.2f, 0.2f, 0.2f, 0.6f))
                .Child(Label(key + "LockText", 0.0f, 0.0f, 600.0f, 60.0f, "Locked", 40)),
        });
}

const std::string kAvatarPrefix = "AvatarButton";
const std::string kProductPrefix = "ProductButton";
constexpr const char* kDiamondRows[] = {"ManualReset", "AutoReset", "DiscountReset",
                                        "BoxPriceReset"};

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
    SceneNode tapValue = Box("TapValue", 0.0f, 0.0f, 300.0f, 80.0f)
                             .With<CanvasGroup>()
                             .Child(Label("TapValueText", 0.0f, 0.0f, 300.0f, 80.0f, "$1", 48));
    GameObject* made = tapValue.Build(*m_templates, nullptr, templateIndex);
    auto* effect = made->AddComponent<ParticleFadeAndDestroy>();
    effect->alpha = made->GetComponent<CanvasGroup>();
    effect->valueAdded = made->GetChild(0)->GetComponent<Text>();
    m_tapValueTemplate = made;
}

void MainScene::BuildObjects() {
    const std::size_t avatarCount = m_data.pictures.avatars.size();
    // The last product picture stands for a run not made yet: not a choice.
    const std::size_t productCount = m_data.pictures.products.size() > PictureTable::NoRunProduct
                                         ? PictureTable::NoRunProduct
                                         : m_data.pictures.products.size();

    SceneNode mainScreen =
        SceneNode("MainScreen")
            .Stretch()
            .Children({
                Picture("TopBar", 0.0f, 880.0f, 1080.0f, 160.0f, Color(0.15f, 0.2f, 0.3f, 1.0f))
                    .Children({
                        Picture("AvatarImage", -470.0f, 0.0f, 120.0f, 120.0f),
                        Label("CashTextBox", -130.0f, 20.0f, 560.0f, 90.0f, "0", 64),
                        Label("TicketTextBox", -130.0f, -50.0f, 300.0f, 45.0f, "0", 32),
                        Picture("DiamondIcon", 300.0f, 20.0f, 60.0f, 60.0f),
                        Label("ResetCurrencyBox", 420.0f, 20.0f, 180.0f, 70.0f, "0", 48),
                        Label("RollCount", 400.0f, -50.0f, 260.0f, 45.0f, {}, 30),
                    }),
                Box("Profile", 0.0f, 740.0f, 1080.0f, 120.0f)
                    .Children({
                        Label("ProfileName", -270.0f, 25.0f, 500.0f, 50.0f, {}, 36),
                        Label("ProfileCompany", 270.0f, 25.0f, 500.0f, 50.0f, {}, 36),
                        Picture("ProductImage", -420.0f, -35.0f, 70.0f, 70.0f),
                        Label("ProductName", 0.0f, -35.0f, 600.0f, 50.0f, {}, 36),
                    }),
                Picture("OfficeFloor", 0.0f, 380.0f, 900.0f, 560.0f),
                Box("TapArea", 0.0f, 380.0f, 1080.0f, 640.0f).With<Button>(),
                Box("Production", 0.0f, 20.0f, 1000.0f, 140.0f)
                    .Children({
                        Label("ProductionText", -330.0f, 35.0f, 320.0f, 50.0f, "Production", 34),
                        Label("ProfitBarText", 200.0f, 35.0f, 560.0f, 50.0f, {}, 34),
                        Picture("ProductionBarBack", 0.0f, -30.0f, 960.0f, 56.0f,
                                Color(0.8f, 0.8f, 0.8f, 1.0f)),
                        Picture("ProductionBarFill", 0.0f, -30.0f, 960.0f, 56.0f,
                                Color(0.3f, 0.8f, 0.4f, 1.0f)),
                        Box("ProductionBarStripes", 0.0f, -30.0f, 960.0f, 56.0f)
                            .With<RawImage>([](RawImage& stripes) {
                                stripes.texture = "stripes";
                                stripes.uvRect =
                                    Rect{0.0f, 0.0f, 8.0f, 1.0f}; // repeats along the bar
                            }),
                    }),
                Label("WarningText", 0.0f, 170.0f, 900.0f, 60.0f, {}, 34),
            });

    SceneNode upgradeMenu =
        Picture("UpgradeMenu", 0.0f, -460.0f, 1060.0f, 800.0f, Color(0.95f, 0.95f, 0.9f, 1.0f))
            .Children({
                MoneyRow("Manual", 300.0f, false, "ManualLevel", "ManualFormula"),
                MoneyRow("Auto", 145.0f, true, "AutoLevel", "AutoFormula"),
                MoneyRow("Marketing", -10.0f, true, "MarketingLevel", "MarketingFormula"),
                MoneyRow("OfflineIncome", -165.0f, true, "OfflineIncomeLevel",
                         "OfflineIncomeFormula"),
                MoneyRow("Level", -320.0f, false, "FloorLevelTextBox", "FloorFormula"),
            });

    SceneNode diamondMenu =
        Picture("DiamondMenu", 0.0f, -460.0f, 1060.0f, 800.0f, Color(0.9f, 0.95f, 1.0f, 1.0f))
            .Inactive()
            .Children({
                DiamondRow("ManualReset", 270.0f),
                DiamondRow("AutoReset", 90.0f),
                DiamondRow("DiscountReset", -90.0f),
                DiamondRow("BoxPriceReset", -270.0f),
            });

    SceneNode menuButtons =
        Box("MenuButtons", 0.0f, -905.0f, 1080.0f, 110.0f)
            .Children({
                ButtonNode("UpgradeTabButton", -405.0f, 0.0f, 250.0f, 100.0f, "Upgrades"),
                ButtonNode("DiamondTabButton", -135.0f, 0.0f, 250.0f, 100.0f, "Diamonds"),
                ButtonNode("StatisticsButton", 135.0f, 0.0f, 250.0f, 100.0f, "Statistics"),
                ButtonNode("SettingsButton", 405.0f, 0.0f, 250.0f, 100.0f, "Settings"),
            });

    std::vector<SceneNode> statisticsRows;
    const char* statistics[] = {"AllTimeCash",     "TotalReset",    "BestResetName",
                                "BestResetCash",   "LastResetName", "LastResetCash",
                                "ThisResetName",   "ThisResetCash", "ThisProductTimeName",
                                "ThisProductTime", "AllTimePlayed", "AllTimeResetCurrency"};
    float rowY = 560.0f;
    for (const char* name : statistics) {
        statisticsRows.push_back(
            Label(std::string("Statistics") + name, 0.0f, rowY, 900.0f, 60.0f, {}, 34));
        rowY -= 75.0f;
    }
    statisticsRows.push_back(
        Picture("StatisticsThisProductImage", -300.0f, -400.0f, 120.0f, 120.0f));
    statisticsRows.push_back(Picture("StatisticsBestProductImage", 0.0f, -400.0f, 120.0f, 120.0f));
    statisticsRows.push_back(
        Picture("StatisticsLastProductImage", 300.0f, -400.0f, 120.0f, 120.0f));
    statisticsRows.push_back(
        ButtonNode("StatisticsCloseButton", 0.0f, -560.0f, 400.0f, 100.0f, "Close"));
    SceneNode statisticsPanel =
        Picture("StatisticsPanel", 0.0f, 0.0f, 1000.0f, 1300.0f, Color(1.0f, 1.0f, 1.0f, 0.97f))
            .Inactive()
            .With<StatisticsUpdater>()
            .Children(std::move(statisticsRows));

    SceneNode settingsPanel =
        Picture("SettingsPanel", 0.0f, 0.0f, 1000.0f, 1000.0f, Color(1.0f, 1.0f, 1.0f, 0.97f))
            .Inactive()
            .Children({
                Label("MusicLabel", -250.0f, 350.0f, 400.0f, 60.0f, "Music", 40),
                Box("MusicSlider", 250.0f, 350.0f, 300.0f, 60.0f).With<Slider>([](Slider& s) {
                    s.wholeNumbers = true;
                    s.SetValueWithoutNotify(1.0f);
                }),
                ButtonNode("MusicToggleButton", 250.0f, 270.0f, 300.0f, 80.0f, "Music on/off"),
                Label("SoundLabel", -250.0f, 170.0f, 400.0f, 60.0f, "Sound", 40),
                Box("SoundSlider", 250.0f, 170.0f, 300.0f, 60.0f).With<Slider>([](Slider& s) {
                    s.wholeNumbers = true;
                    s.SetValueWithoutNotify(1.0f);
                }),
                ButtonNode("SoundToggleButton", 250.0f, 90.0f, 300.0f, 80.0f, "Sound on/off"),
                Label("ServiceLoginText", -200.0f, -60.0f, 500.0f, 60.0f, "Sign in with:", 34),
                ButtonNode("SignInButton", 300.0f, -60.0f, 300.0f, 90.0f, "Sign in"),
                ButtonNode("SaveProgressButton", 0.0f, -200.0f, 500.0f, 100.0f, "Save progress"),
                Label("SettingsVersionText", 0.0f, -330.0f, 600.0f, 50.0f, {}, 30),
                ButtonNode("SettingsCloseButton", 0.0f, -430.0f, 400.0f, 100.0f, "Close"),
            });

    SceneNode overlay =
        Picture("OverlayPanel", 0.0f, 0.0f, 1080.0f, 1920.0f, Color(0.0f, 0.0f, 0.0f, 0.5f))
            .Inactive();

    SceneNode dronePopUp =
        Picture("DronePopUp", 0.0f, 0.0f, 800.0f, 700.0f, Color(1.0f, 1.0f, 1.0f, 1.0f))
            .Inactive()
            .Children({
                Label("DroneTitle", 0.0f, 260.0f, 700.0f, 70.0f, "A drone dropped a present!", 40),
                Picture("DroneCashImage", 0.0f, 90.0f, 200.0f, 200.0f),
                Picture("DroneDiamondImage", 0.0f, 90.0f, 200.0f, 200.0f),
                Label("DroneValue", 0.0f, -60.0f, 500.0f, 80.0f, {}, 56),
                Box("DroneDiamondParticle", 0.0f, 90.0f, 10.0f, 10.0f)
                    .With<ParticleSystem>(
                        [](ParticleSystem& p) { p.startColor = Color(0.4f, 0.8f, 1.0f, 1.0f); }),
                Box("DroneCashParticle", 0.0f, 90.0f, 10.0f, 10.0f)
                    .With<ParticleSystem>(
                        [](ParticleSystem& p) { p.startColor = Color(1.0f, 0.85f, 0.3f, 1.0f); }),
                ButtonNode("DroneAdButton", -180.0f, -220.0f, 320.0f, 100.0f, "Double it"),
                ButtonNode("DroneRetrieveButton", 180.0f, -220.0f, 320.0f, 100.0f, "Collect"),
                ButtonNode("DroneCloseButton", 0.0f, -310.0f, 300.0f, 70.0f, "Take it"),
            });

    std::vector<SceneNode> stepOne = {
        Label("NewGameTitle", 0.0f, 700.0f, 900.0f, 90.0f, "Found your company", 60),
        Input("PlayerNameInput", 0.0f, 520.0f, "Your name"),
        Input("CompanyNameInput", 0.0f, 380.0f, "Company name"),
        Label("AvatarPrompt", 0.0f, 240.0f, 900.0f, 60.0f, "Choose your picture", 40),
    };
    for (std::size_t i = 0; i < avatarCount; ++i) {
        const float x = -375.0f + 150.0f * static_cast<float>(i % 6);
        const float y = 110.0f - 150.0f * static_cast<float>(i / 6);
        stepOne.push_back(
            Picture(kAvatarPrefix + std::to_string(i), x, y, 130.0f, 130.0f).With<Button>());
    }
    stepOne.push_back(ButtonNode("ReadyButton", 0.0f, -400.0f, 500.0f, 120.0f, "Ready"));
    std::vector<SceneNode> stepTwo = {
        Label("ProductTitle", 0.0f, 700.0f, 900.0f, 90.0f, "What will you sell?", 60),
        Input("ProductNameInput", 0.0f, 520.0f, "Product name"),
        Label("ProductPrompt", 0.0f, 380.0f, 900.0f, 60.0f, "Choose its picture", 40),
    };
    for (std::size_t i = 0; i < productCount; ++i) {
        const float x = -375.0f + 150.0f * static_cast<float>(i % 6);
        const float y = 250.0f - 150.0f * static_cast<float>(i / 6);
        stepTwo.push_back(
            Picture(kProductPrefix + std::to_string(i), x, y, 130.0f, 130.0f).With<Button>());
    }
    stepTwo.push_back(ButtonNode("ReadyButtonTwo", 0.0f, -400.0f, 500.0f, 120.0f, "Found it"));
    SceneNode newGamePanel =
        Picture("NewGamePanel", 0.0f, 0.0f, 1080.0f, 1920.0f, Color(0.98f, 0.96f, 0.9f, 1.0f))
            .Inactive()
            .Children({
                SceneNode("NewGameStepOne").Stretch().Children(std::move(stepOne)),
                SceneNode("NewGameStepTwo").Stretch().Inactive().Children(std::move(stepTwo)),
            });

    SceneNode canvas = SceneNode("Canvas")
                           .Size(1080.0f, 1920.0f)
                           .Children({
                               std::move(mainScreen),
                               std::move(upgradeMenu),
                               std::move(diamondMenu),
                               std::move(menuButtons),
                               std::move(statisticsPanel),
                               std::move(settingsPanel),
                               std::move(overlay),
                               std::move(dronePopUp),
                               std::move(newGamePanel),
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
    production->fillingInfo.barStripes = m_index.Get<RawImage>("ProductionBarStripes");

    tapEffects->particleTemplate = m_tapValueTemplate;
    tapEffects->canvas = m_index.Object("Canvas");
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
    menu->overlayPanel = m_index.Object("OverlayPanel");
    menu->menuButtons = m_index.Object("MenuButtons");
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
        m_index.Get<Image>(kAvatarPrefix + std::to_string(i))->sprite = m_data.pictures.avatars[i];
    }
    for (std::size_t i = 0; m_index.Has(kProductPrefix + std::to_string(i)); ++i) {
        m_index.Get<Image>(kProductPrefix + std::to_string(i))->sprite =
            m_data.pictures.products[i];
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
    Bind("TapArea", [gm] { gm->AddClick(); });

    Bind("ManualBuyButton", [u] { u->ProductLevelUpgrade(); });
    Bind("AutoBuyButton", [u] { u->AutoProductionUpgrade(); });
    Bind("MarketingBuyButton", [u] { u->MarketingUpgrade(); });
    Bind("OfflineIncomeBuyButton", [u] { u->OfflineIncomeUpgrade(); });
    Bind("LevelBuyButton", [u] { u->LevelUpgrade(); });
    Bind("ManualResetBuyButton", [u] { u->MarketResearchUpgrade(); });
    Bind("AutoResetBuyButton", [u] { u->AutoInstanceResetUpgrade(); });
    Bind("DiscountResetBuyButton", [u] { u->DiscountResetUpgrade(); });
    Bind("BoxPriceResetBuyButton", [u] { u->BoxPriceResetUpgrade(); });

    GameObject* upgradeMenu = m_index.Object("UpgradeMenu");
    GameObject* diamondMenu = m_index.Object("DiamondMenu");
    GameObject* statisticsPanel = m_index.Object("StatisticsPanel");
    GameObject* settingsPanel = m_index.Object("SettingsPanel");
    ImageHandler* pictures = images;
    Bind("UpgradeTabButton", [upgradeMenu, diamondMenu] {
        upgradeMenu->SetActive(true);
        diamondMenu->SetActive(false);
    });
    Bind("DiamondTabButton", [upgradeMenu, diamondMenu] {
        upgradeMenu->SetActive(false);
        diamondMenu->SetActive(true);
    });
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
    m_index.Get<Slider>("MusicSlider")->onValueChanged.AddListener([handler](float) {
        handler->ChangeMusicValue();
    });
    m_index.Get<Slider>("SoundSlider")->onValueChanged.AddListener([handler](float) {
        handler->ChangeSoundValue();
    });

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
        Bind(kAvatarPrefix + std::to_string(i), [founding, i] { founding->SetPlayerAvatar(i); });
    }
    for (std::int32_t i = 0; m_index.Has(kProductPrefix + std::to_string(i)); ++i) {
        Bind(kProductPrefix + std::to_string(i), [founding, i] { founding->SetPlayerProduct(i); });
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

// --- driving it ----------------------------------------------------------------

bool MainScene::Press(std::string_view control) const {
    return m_index.Get<Button>(control)->Click();
}

void MainScene::Type(std::string_view control, std::string_view text) const {
    InputField* field = m_index.Get<InputField>(control);
    field->SetText(text);
    field->EndEdit();
}

} // namespace tessivane
