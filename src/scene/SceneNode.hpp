#pragma once

// SceneNode: a declarative description of one scene object and its subtree,
// so that the scene reads like a scene file, each reference written once,
// at the node that makes the object:
//
//     SceneNode("UpgradeMenu").At(0, -420).Size(1040, 1000).Children({
//         Label("ManualLevel", ...).Bind<Text>(Into(&TextManager::manualLevel)),
//         BuyButton("ManualBuyButton", ...)
//             .Bind<CanvasGroup>(Into(&GameManager::manualBuyBt))
//             .OnClick([&s] { s.upgrades->ProductLevelUpgrade(); }),
//     });
//
// Build() makes the objects under a parent, in declaration order (which is
// also creation and drawing order), adds and sets up the components in the
// order they are written, records every object by name and every button or
// input field as a control (SceneBuild), and queues the bindings; the
// builder resolves them once the whole scene exists. Positions are canvas
// units relative to the parent's rectangle (origin at its centre unless the
// anchors say otherwise).

#include "engine/Button.hpp"
#include "engine/GameObject.hpp"
#include "engine/Scene.hpp"
#include "engine/Vector2.hpp"
#include "scene/Into.hpp"
#include "scene/SceneBuild.hpp"

#include <concepts>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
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

    // --- components: added in order ---
    template <typename T>
    SceneNode& With() {
        return Step([](GameObject& object, SceneBuild& build, const std::string&) {
            build.Made(*object.AddComponent<T>());
        });
    }
    // Adds a T and configures it with `setup(T&)`.
    template <typename T, typename Setup>
    requires std::invocable<Setup&, T&> SceneNode& With(Setup setup) {
        return Step([setup](GameObject& object, SceneBuild& build, const std::string&) {
            T* made = object.AddComponent<T>();
            build.Made(*made);
            setup(*made);
        });
    }
    // Adds a T and binds it into each target.
    template <typename T, typename... Vs>
    SceneNode& With(BindingTarget<Vs>... targets) {
        return With<T>().template Bind<T>(std::move(targets)...);
    }
    // Configures the T an earlier step added.
    template <typename T, typename Setup>
    requires std::invocable<Setup&, T&> SceneNode& Configure(Setup setup) {
        return Step([setup](GameObject& object, SceneBuild&, const std::string& name) {
            setup(Existing<T>(object, name));
        });
    }
    // Binds the T an earlier step added into each target.
    template <typename T, typename... Vs>
    SceneNode& Bind(BindingTarget<Vs>... targets) {
        static_assert((std::is_convertible_v<T*, Vs*> && ...),
                      "the component does not fit the field it is bound into");
        return Step([targets...](GameObject& object, SceneBuild& build, const std::string& name) {
            T& component = Existing<T>(object, name);
            (build.Later(targets, static_cast<Vs*>(&component), name), ...);
        });
    }
    // Binds the object itself into each target.
    template <typename... Targets>
    SceneNode& BindObject(Targets... targets) {
        return Step([targets...](GameObject& object, SceneBuild& build, const std::string& name) {
            (build.Later(targets, &object, name), ...);
        });
    }
    // What the node's button does when pressed.
    SceneNode& OnClick(std::function<void()> action);

    // --- subtree ---
    SceneNode& Child(SceneNode child);
    SceneNode& Children(std::vector<SceneNode> children);

    const std::string& name() const { return m_name; }

    // Makes the object and its subtree; returns the object. The bindings
    // wait in `build` until its Resolve().
    GameObject* Build(Scene& scene, GameObject* parent, SceneBuild& build) const;

private:
    using StepFunction = std::function<void(GameObject&, SceneBuild&, const std::string&)>;

    SceneNode& Step(StepFunction step) {
        m_steps.push_back(std::move(step));
        return *this;
    }
    template <typename T>
    static T& Existing(const GameObject& object, const std::string& name) {
        T* component = object.GetComponent<T>();
        if (component == nullptr) {
            throw std::logic_error("scene node '" + name +
                                   "' has no component of the type it binds or configures");
        }
        return *component;
    }

    std::string m_name;
    RectTransform m_transform;
    bool m_active = true;
    std::vector<StepFunction> m_steps;
    std::vector<SceneNode> m_children;
};

} // namespace tessivane
