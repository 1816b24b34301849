// A long menu's content and the bar's handle follow its scroll bar, and only
// the sections that fit wholly in the view are shown.

#include "scene/ScrollContent.hpp"

#include "engine/GameObject.hpp"
#include "engine/Scrollbar.hpp"
#include "support/SceneHarness.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tessivane {
namespace {

using test::SceneHarness;

TEST(ScrollContentTest, FollowsTheBarAndShowsWhatFitsInTheView) {
    SceneHarness h;
    auto* bar = h.Create("Bar")->AddComponent<Scrollbar>();
    GameObject* content = h.Create("Content");
    auto* scroll = content->AddComponent<ScrollContent>();
    scroll->bar = bar;
    scroll->topY = 500.0f;    // a view 1000 tall
    scroll->travel = 1000.0f; // over content 2000 tall
    scroll->viewHeight = 1000.0f;
    GameObject* handle = h.Create("Handle");
    scroll->handle = handle;
    scroll->handleTravel = 500.0f; // a bar 1000 long with a handle of 500
    std::vector<GameObject*> sections;
    for (int i = 0; i < 4; ++i) {
        GameObject* section = h.Create("Section" + std::to_string(i), content);
        section->transform.anchoredPosition.y = -250.0f - 500.0f * static_cast<float>(i);
        section->transform.sizeDelta.y = 480.0f;
        sections.push_back(section);
    }
    const auto shown = [&] {
        std::vector<bool> out;
        for (const GameObject* section : sections) {
            out.push_back(section->activeSelf());
        }
        return out;
    };

    const struct {
        float value;
        float contentY;
        std::vector<bool> visible;
    } cases[] = {
        {1.0f, 500.0f, {true, true, false, false}},
        {0.75f, 750.0f, {false, true, false, false}}, // 0 is cut at the top, 2 at the bottom
        {0.5f, 1000.0f, {false, true, true, false}},
        {0.0f, 1500.0f, {false, false, true, true}},
    };
    for (const auto& c : cases) {
        bar->SetValue(c.value);
        h.RunFrame();
        EXPECT_FLOAT_EQ(content->transform.anchoredPosition.y, c.contentY) << c.value;
        EXPECT_EQ(shown(), c.visible) << "at " << c.value;
        EXPECT_FLOAT_EQ(handle->transform.anchoredPosition.y, (c.value - 0.5f) * 500.0f);
    }
}

} // namespace
} // namespace tessivane
