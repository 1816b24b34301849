/*
 * Builds the main scene in memory from the data files and answers questions about it by object
 * name, so tests can look up pixels, colours and font weight. Queries go through the main scene's
 * index. OpenMenu and Scroll change the held scene, so later PixelRect calls see the new layout.
 */
#include "e2e/SceneLayout.hpp"

#include "client/CanvasView.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/Scene.hpp"
#include "engine/Scrollbar.hpp"
#include "engine/Text.hpp"
#include "scene/MainLayout.hpp"
#include "scene/MainScene.hpp"
#include "scene/ScrollContent.hpp"

#include <cmath>

namespace tessivane::e2e {

namespace {

// Clamping comes first, so 1.2 gives 255 and 0.5 rounds to 128.
std::uint8_t Byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

} // namespace

SceneLayout::SceneLayout()
    : m_scene(std::make_unique<Scene>()),
      m_main(std::make_unique<MainScene>(*m_scene, SceneData::Load(TESSIVANE_DATA_DIR))) {}

SceneLayout::~SceneLayout() {
    // m_main was built on a reference to *m_scene, so it goes first.
    m_main.reset();
    m_scene.reset();
}

SDL_Rect SceneLayout::PixelRect(std::string_view object, int inset) const {
    const CanvasView view(kWidth, kHeight);
    const auto area = view.CanvasToPixel(m_main->index().Object(object)->CanvasRect());
    // Edges round inwards to keep only fully covered pixels: x 10.2 with width 20 gives 11 to 30,
    // width 19.
    const int left = static_cast<int>(std::ceil(area.x)) + inset;
    const int top = static_cast<int>(std::ceil(area.y)) + inset;
    const int right = static_cast<int>(std::floor(area.x + area.w)) - inset;
    const int bottom = static_cast<int>(std::floor(area.y + area.h)) - inset;
    // A large inset gives an empty rectangle, not a negative one.
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

Screenshot::Colour SceneLayout::ImageColour(std::string_view object) const {
    const Color c = m_main->index().Get<Image>(object)->color;
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

bool SceneLayout::Bold(std::string_view object) const {
    return m_main->index().Get<Text>(object)->bold;
}

void SceneLayout::OpenMenu(std::string_view pageTab) {
    m_main->Press(pageTab);
    m_main->index().Object("CloudPanel")->transform.anchoredPosition.y = layout::kCloudOpenY;
}

void SceneLayout::Scroll(std::string_view content, float value) {
    auto* scroll = m_main->index().Object(content)->GetComponent<ScrollContent>();
    // Set without notifying, hence the explicit Update that moves the content.
    scroll->bar->SetValueWithoutNotify(value);
    scroll->Update();
}

} // namespace tessivane::e2e
