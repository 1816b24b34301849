#pragma once

// SceneNode: a declarative description of one scene object and its subtree,
// so that the main scene reads like a scene file:
//
//     SceneNode("UpgradeMenu").At(0, -420).Size(1040, 1000).Children({
//         SceneNode("ManualLevel").At(-300, 380).Size(400, 60).With<Text>(Label("Level: 1")),
//         SceneNode("ManualBuyButton").At(380, 380).Size(220,
//         110).With<Button>().With<CanvasGroup>(),
//     });
//
// Build() makes the objects under a parent, in declaration order (which is
// also creation and drawing order), adds the components and records every
// object in a SceneIndex by name. Positions are canvas units relative to the
// parent's rectangle (origin at its centre unless the anchors say otherwise).

#include "engine/GameObject.hpp"
#include "engine/Scene.hpp"
#include "engine/Vector2.hpp"
#include "scene/SceneIndex.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tessivane {

class SceneNode {
public:
    explicit SceneNode(std::string name) : m_name(std::move(name)) {}

    // --- layout ---
    SceneNode& At(float x, float y); // anchored position of the pivot
    SceneNode& Size(float width, float height);
    SceneNode& Stretch(); // fills the parent's rectangle
    SceneNode& Anchors(Vector2 min, Vector2 max);
    SceneNode& World(float x, float y, float z = 0.0f); // world position (sprites, effects)

    // --- state ---
    SceneNode& Inactive();

    // --- components: added in order; `setup` configures the new component ---
    template <typename T, typename Setup>
    SceneNode& With(Setup setup) {
        m_components.emplace_back(
            [setup](GameObject& object) { setup(*object.AddComponent<T>()); });
        return *this;
    }
    template <typename T>
    SceneNode& With() {
        m_components.emplace_back([](GameObject& object) { object.AddComponent<T>(); });
        return *this;
    }

    // --- subtree ---
    SceneNode& Child(SceneNode child);
    SceneNode& Children(std::vector<SceneNode> children);

    const std::string& name() const { return m_name; }

    // Makes the object and its subtree; returns the object.
    GameObject* Build(Scene& scene, GameObject* parent, SceneIndex& index) const;

private:
    std::string m_name;
    RectTransform m_transform;
    bool m_active = true;
    std::vector<std::function<void(GameObject&)>> m_components;
    std::vector<SceneNode> m_children;
};

} // namespace tessivane
