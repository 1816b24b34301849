/*
 * Builds the panel that founds a new game and joins its presses to NewGame. Nodes makes two pages,
 * the second inactive at first; the Ready button swaps them, and the second page's button calls
 * NewGame's second screen. Choices makes the picture grid of either page, and Highlight recolours
 * its cards. The press handlers refer to the panel's members and to the context's parts, so both
 * must outlive the built scene.
 */
#include "scene/panels/FoundingPanel.hpp"

#include "economy/GameManager.hpp"
#include "engine/Button.hpp"
#include "engine/Image.hpp"
#include "engine/InputField.hpp"
#include "engine/RawImage.hpp"
#include "scene/ScenePieces.hpp"
#include "state/NewGame.hpp"
#include "ui/ImageHandler.hpp"
#include "ui/PictureTable.hpp"

#include <algorithm>
#include <utility>

namespace tessivane {

using namespace pieces;
namespace colour = pieces::palette;

namespace {

// Six cards at a pitch of 156 run from x -390 to 390, centred on the page; another number of
// columns needs a new start and pitch in Choices.
constexpr std::size_t kColumns = 6;

} // namespace

// count may be smaller than pictures but must not exceed it, as pictures[i] is read unchecked. The
// press handlers hold cards by reference, so it has to be a vector that lives as long as the
// buttons, not a local one.
std::vector<SceneNode> FoundingPanel::Choices(const std::string& prefix,
                                              const std::vector<Sprite>& pictures,
                                              std::size_t count, float top,
                                              std::vector<Image*>& cards,
                                              const std::function<void(std::int32_t)>& choose) {
    std::vector<SceneNode> grid;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t column = i % kColumns;
        const std::size_t row = i / kColumns; // whole rows of six
        // Choice 7 is in column 1, row 1: x is -390 + 156 = -234 and y is top - 160. Cards of 140
        // are thus 16 apart sideways and 20 apart downwards.
        const float x = -390.0f + 156.0f * static_cast<float>(column);
        const float y = top - 160.0f * static_cast<float>(row);
        const std::string name = prefix + std::to_string(i);
        const auto number = static_cast<std::int32_t>(i);
        grid.push_back(Card(name, x, y, 140.0f, 140.0f, colour::kCard)
                           .With<Button>()
                           .Bind<Image>(Into(cards))
                           .OnClick([&cards, choose, number] {
                               // choose and number are copies, since the caller's function and the
                               // loop's variable are gone by the time of a press.
                               choose(number);
                               Highlight(cards, static_cast<std::size_t>(number));
                           })
                           .Child(Picture(name + "Picture", 0.0f, 0.0f, 104.0f, 104.0f)
                                      .Configure<Image>([picture = pictures[i]](Image& image) {
                                          image.sprite = picture;
                                      })));
    }
    return grid;
}

void FoundingPanel::Highlight(const std::vector<Image*>& cards, std::size_t chosen) {
    // cards has to be in grid order, because the place in it is compared with the chosen number; a
    // number past the end would leave every card plain.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        cards[i]->color = i == chosen ? colour::kGold : colour::kCard;
    }
}

std::vector<SceneNode> FoundingPanel::Nodes(const PanelContext& context) {
    SceneParts& parts = context.parts;
    const PictureTable& pictures = context.data.pictures;
    // The last product picture stands for a run not made yet: not a choice.
    const std::size_t productCount =
        std::min<std::size_t>(pictures.products.size(), PictureTable::NoRunProduct);

    std::vector<SceneNode> stepOne = {
        Icon("NewGameIcon", 0.0f, 700.0f, 150.0f, "🏢"),
        Label("NewGameTitle", 0.0f, 560.0f, 900.0f, 100.0f, "Found your company", Bold(64)),
        Input("PlayerNameInput", 0.0f, 400.0f, "Your name")
            .Bind<InputField>(Into(&NewGame::playerName)),
        Input("CompanyNameInput", 0.0f, 260.0f, "Company name")
            .Bind<InputField>(Into(&NewGame::playerCompany)),
        Label("AvatarPrompt", 0.0f, 130.0f, 900.0f, 70.0f, "Choose your picture",
              Bold(42, colour::kMuted)),
    };
    // The returned vector lives until the loop ends, so its nodes can be moved out. The first row
    // is at 10 and a second ends at -220, just above the Ready button's top edge at -230; a third
    // would run into the button.
    for (SceneNode& choice :
         Choices("AvatarButton", pictures.avatars, pictures.avatars.size(), 10.0f, m_avatarCards,
                 [&parts](std::int32_t i) { parts.newGame->SetPlayerAvatar(i); })) {
        stepOne.push_back(std::move(choice));
    }
    stepOne.push_back(
        CaptionButton("ReadyButton", 0.0f, -300.0f, 560.0f, 140.0f, "Ready", colour::kGreen, 56)
            .Bind<Button>(Into(&NewGame::readyButton))
            .OnClick([this, &parts] {
                // parts.newGame is read at the press and not copied while the nodes are made,
                // because the panel node below is what binds it.
                parts.newGame->FirstCreationScreen();
                m_stepOne->SetActive(false);
                m_stepTwo->SetActive(true);
            }));
    std::vector<SceneNode> stepTwo = {
        Icon("ProductIcon", 0.0f, 700.0f, 150.0f, "📦"),
        Label("ProductTitle", 0.0f, 560.0f, 900.0f, 100.0f, "What will you sell?", Bold(64)),
        Input("ProductNameInput", 0.0f, 400.0f, "Product name")
            .Bind<InputField>(Into(&NewGame::playerProduct)),
        Label("ProductPrompt", 0.0f, 270.0f, 900.0f, 70.0f, "Choose its picture",
              Bold(42, colour::kMuted)),
    };
    for (SceneNode& choice :
         Choices("ProductButton", pictures.products, productCount, 150.0f, m_productCards,
                 [&parts](std::int32_t i) { parts.newGame->SetPlayerProduct(i); })) {
        stepTwo.push_back(std::move(choice));
    }
    stepTwo.push_back(CaptionButton("ReadyButtonTwo", 0.0f, -300.0f, 560.0f, 140.0f, "Found it",
                                    colour::kGreen, 56)
                          .Bind<Button>(Into(&NewGame::readyButtonTwo))
                          .OnClick([&parts] { parts.newGame->SecondCreationScreen(); }));

    std::vector<SceneNode> nodes;
    nodes.push_back(
        Panel("NewGamePanel", 0.0f, 0.0f, 1080.0f, 1920.0f, colour::kCream)
            .Inactive()
            .With<NewGame>(Into(parts.newGame))
            .Configure<NewGame>([&parts](NewGame& founding) {
                // NewGame's events are joined to the other components here: a chosen picture goes
                // to the image handler, and founding the company ends in a save to disk.
                founding.avatarChosen.AddListener(
                    [&parts](std::int32_t avatar) { parts.images->ChangeAvatar(avatar); });
                founding.productChosen.AddListener(
                    [&parts](std::int32_t product) { parts.images->ChangeProduct(product); });
                founding.founded.AddListener([&parts] { parts.gameManager->OnDiskSave(); });
            })
            .BindObject(Into(&GameManager::newGamePanel), Into(&GameManager::newGameScript))
            .Children({
                SceneNode("NewGameDots").Stretch().With<RawImage>([](RawImage& dots) {
                    dots.texture = "dots";
                    dots.color = Color(0.45f, 0.74f, 0.95f, 0.25f);
                    // 9 by 16 repeats over 1080 by 1920 give tiles of 120 by 120, so they stay
                    // square.
                    dots.uvRect = Rect{0.0f, 0.0f, 9.0f, 16.0f};
                }),
                SceneNode("NewGameStepOne")
                    .Stretch()
                    .BindObject(Into(m_stepOne))
                    .Children(std::move(stepOne)),
                SceneNode("NewGameStepTwo")
                    .Stretch()
                    .Inactive()
                    .BindObject(Into(m_stepTwo))
                    .Children(std::move(stepTwo)),
            }));
    return nodes;
}

} // namespace tessivane
