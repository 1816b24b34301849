/*
 * Records layout, state, component steps and children on a node, and creates nothing until Build()
 * walks the tree. Each setter returns the node itself so that calls can be chained.
 */
#include "scene/SceneNode.hpp"

#include "engine/InputField.hpp"

namespace tessivane {

SceneNode& SceneNode::At(float x, float y) {
    m_transform.anchoredPosition = {x, y};
    return *this;
}

SceneNode& SceneNode::Size(float width, float height) {
    m_transform.sizeDelta = {width, height};
    return *this;
}

// Resets position and size as well as the anchors, so an At() or Size() meant to adjust the
// stretched rectangle has to come after it.
SceneNode& SceneNode::Stretch() {
    m_transform.anchorMin = {0.0f, 0.0f};
    m_transform.anchorMax = {1.0f, 1.0f};
    m_transform.anchoredPosition = {0.0f, 0.0f};
    m_transform.sizeDelta = {0.0f, 0.0f};
    return *this;
}

SceneNode& SceneNode::Anchors(Vector2 min, Vector2 max) {
    m_transform.anchorMin = min;
    m_transform.anchorMax = max;
    return *this;
}

SceneNode& SceneNode::World(float x, float y, float z) {
    m_transform.position = {x, y, z};
    return *this;
}

SceneNode& SceneNode::Inactive() {
    m_active = false;
    return *this;
}

SceneNode& SceneNode::OnClick(std::function<void()> action) {
    return Step(
        [action = std::move(action)](GameObject& object, SceneBuild&, const std::string& name) {
            // Steps run in the order written, so the Button must be added before this one or
            // Existing() throws.
            Existing<Button>(object, name).onClick.AddListener(action);
        });
}

SceneNode& SceneNode::Child(SceneNode child) {
    m_children.push_back(std::move(child));
    return *this;
}

SceneNode& SceneNode::Children(std::vector<SceneNode> children) {
    for (SceneNode& child : children) {
        m_children.push_back(std::move(child));
    }
    return *this;
}

GameObject* SceneNode::Build(Scene& scene, GameObject* parent, SceneBuild& build) const {
    GameObject* object = scene.CreateObject(m_name, parent);
    // The layout is in place before the steps run, so a setup step sees it and its own changes to
    // the transform are kept.
    object->transform = m_transform;
    build.index().Add(*object);
    for (const StepFunction& step : m_steps) {
        step(*object, build, m_name);
    }
    // Checked after the steps, which are what add the components. An object with both a button and
    // an input field is listed as a button only.
    if (object->GetComponent<Button>() != nullptr) {
        build.controls().Add(m_name, SceneControls::Kind::Button);
    } else if (object->GetComponent<InputField>() != nullptr) {
        build.controls().Add(m_name, SceneControls::Kind::Input);
    }
    for (const SceneNode& child : m_children) {
        child.Build(scene, object, build);
    }
    // Deactivated last, so that the subtree is complete when it first wakes.
    if (!m_active) {
        object->SetActive(false);
    }
    return object;
}

} // namespace tessivane
