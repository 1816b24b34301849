/*
 * Links scene nodes into a tree and keeps their activity flags in step with it. SetActive and
 * SetParent change links and flags before they notify the scene about them. The hierarchy flag is
 * cached and pushed down from parent to child, while CanvasRect works out its placement anew on
 * each call, climbing to the canvas or the nearest world-space ancestor. Attach takes ownership of
 * a component before the scene registers it.
 */
#include "engine/GameObject.hpp"

#include "engine/Button.hpp"
#include "engine/Camera.hpp"
#include "engine/Canvas.hpp"
#include "engine/Image.hpp"
#include "engine/InputField.hpp"
#include "engine/Scene.hpp"
#include "engine/Scrollbar.hpp"
#include "engine/Slider.hpp"

#include <algorithm>
#include <stdexcept>

namespace tessivane {

namespace {

// The pointer's component types are final: the exact type says what it is.
Component::PointerRole PointerRoleOf(const Component& component) {
    const std::type_info& type = typeid(component);
    if (type == typeid(Image)) {
        return Component::PointerRole::Picture;
    }
    if (type == typeid(Button) || type == typeid(Slider) || type == typeid(Scrollbar) ||
        type == typeid(InputField)) {
        return Component::PointerRole::Control;
    }
    return Component::PointerRole::None;
}

} // namespace

GameObject::GameObject(Scene& scene, std::string objectName)
    : name(std::move(objectName)), m_scene(&scene) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    m_activeSelf = active;
    // Under an inactive parent only the own flag changes; the hierarchy flag stays false, so the
    // scene has nothing to update.
    const bool wasActive = m_activeInHierarchy;
    RefreshActiveInHierarchy();
    if (wasActive == m_activeInHierarchy) {
        return;
    }
    m_scene->PointerTreeChanged(*this);
    if (!m_activeInHierarchy) {
        m_scene->m_routines.StopInactive();
    }
    m_scene->RefreshTree(*this);
}

// Reads the parent's cached flag, so that one must already be right; the recursion therefore runs
// from the top down. A child with its own flag set still becomes inactive when its parent is.
void GameObject::RefreshActiveInHierarchy() {
    const bool parentActive = m_parent == nullptr || m_parent->m_activeInHierarchy;
    m_activeInHierarchy = m_activeSelf && !m_destroyed && parentActive;
    for (GameObject* child : m_children) {
        child->RefreshActiveInHierarchy();
    }
}

bool GameObject::HoldsPointerComponents() const {
    return std::any_of(m_components.begin(), m_components.end(),
                       [](const auto& component) {
                           return component->m_pointerRole != Component::PointerRole::None;
                       }) ||
           std::any_of(m_children.begin(), m_children.end(),
                       [](const GameObject* child) { return child->HoldsPointerComponents(); });
}

GameObject* GameObject::GetChild(std::size_t index) const {
    // The index is unsigned, so a negative argument wraps to a huge value and is refused here too.
    if (index >= m_children.size()) {
        throw std::out_of_range("GameObject::GetChild: '" + name + "' has no child " +
                                std::to_string(index));
    }
    return m_children[index];
}

// The walk starts at the object itself, so an object counts as its own child; SetParent relies on
// this to refuse itself as parent.
bool GameObject::IsChildOf(const GameObject& ancestor) const {
    for (const GameObject* up = this; up != nullptr; up = up->m_parent) {
        if (up == &ancestor) {
            return true;
        }
    }
    return false;
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == m_parent) {
        SetAsLastSibling();
        return;
    }
    // Checked before anything changes, so a throw leaves the tree intact. A parent from the own
    // subtree would close a loop, and the recursive walks would never end.
    if (newParent != nullptr && (newParent->m_scene != m_scene || newParent->IsChildOf(*this))) {
        throw std::invalid_argument("GameObject::SetParent: '" + newParent->name +
                                    "' cannot be the parent of '" + name + "'");
    }
    // The list is chosen by m_parent, so it must be picked before m_parent is overwritten.
    auto& oldSiblings = m_parent ? m_parent->m_children : m_scene->m_roots;
    oldSiblings.erase(std::remove(oldSiblings.begin(), oldSiblings.end(), this), oldSiblings.end());
    m_parent = newParent;
    (m_parent ? m_parent->m_children : m_scene->m_roots).push_back(this);
    m_scene->PointerTreeChanged(*this);

    const bool wasActive = m_activeInHierarchy;
    RefreshActiveInHierarchy();
    if (wasActive != m_activeInHierarchy) {
        if (!m_activeInHierarchy) {
            m_scene->m_routines.StopInactive();
        }
        m_scene->RefreshTree(*this);
    }
}

std::size_t GameObject::GetSiblingIndex() const {
    const auto& siblings = m_parent ? m_parent->m_children : m_scene->m_roots;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) -
                                    siblings.begin());
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = m_parent ? m_parent->m_children : m_scene->m_roots;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // Clamped after the removal, so the index counts places among the other siblings: in A, B, C,
    // moving A to 5 gives min(5, 2) = 2 and the order B, C, A.
    index = std::min(index, siblings.size());
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(index), this);
    m_scene->PointerTreeChanged(*this);
}

void GameObject::SetAsLastSibling() {
    const auto& siblings = m_parent ? m_parent->m_children : m_scene->m_roots;
    SetSiblingIndex(siblings.size());
}

// Matches one name per level, direct children only: "Panel/Title" looks for a child "Panel", then
// for "Title" below it.
GameObject* GameObject::FindChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (GameObject* child : m_children) {
        if (child->name == first) {
            if (slash == std::string_view::npos) {
                return child;
            }
            // Siblings may share a name, so a dead end under one match moves on to the next.
            if (GameObject* below = child->FindChild(path.substr(slash + 1))) {
                return below;
            }
        }
    }
    return nullptr;
}

GameObject::Placement GameObject::CanvasPlacement() {
    return {Canvas::rect(), Vector2::one(), Vector2::zero()};
}

GameObject::Placement GameObject::ResolvePlacement() const {
    if (transform.worldSpace) {
        return WorldPlacement();
    }
    return PlacementIn(m_parent ? m_parent->ResolvePlacement() : CanvasPlacement());
}

// Maps a point p to (pivot + (p - pivot) * ownScale) * outer.scale + outer.offset, rearranged into
// one scale and one offset. With pivot 100, own scale 2 and an unscaled parent at offset 0, the
// offset is -100: 100 stays at 100 and 110 goes to 120.
GameObject::Placement GameObject::PlacementIn(const Placement& outer) const {
    if (transform.worldSpace) {
        return WorldPlacement();
    }
    const Vector2 pivot = transform.PivotIn(outer.rect);
    const Vector2 ownScale{transform.localScale.x, transform.localScale.y};
    Placement placement;
    placement.rect = transform.RectIn(outer.rect);
    placement.scale = Vector2::Scale(outer.scale, ownScale);
    // Scaling happens about the pivot.
    placement.offset =
        Vector2::Scale(pivot - Vector2::Scale(pivot, ownScale), outer.scale) + outer.offset;
    return placement;
}

GameObject::Placement GameObject::WorldPlacement() const {
    // Without a camera, ten world units span the canvas height, so a world y of 5 lands half a
    // canvas height from the centre. Ancestors play no part in either case.
    const Camera* camera = Camera::main();
    const Vector2 centre = camera != nullptr ? camera->WorldToCanvas(transform.position)
                                             : Vector2{transform.position.x, transform.position.y} *
                                                   (Canvas::height / 10.0f);
    const Vector2 size = transform.sizeDelta;
    const Vector2 ownScale{transform.localScale.x, transform.localScale.y};
    Placement placement;
    // Puts the pivot on the centre point: centre 100, width 40 and pivot 0.5 give a left edge at
    // 80.
    placement.rect = {centre.x - size.x * transform.pivot.x, centre.y - size.y * transform.pivot.y,
                      size.x, size.y};
    placement.scale = ownScale;
    placement.offset = centre - Vector2::Scale(centre, ownScale);
    return placement;
}

Rect GameObject::CanvasRect() const {
    return ResolvePlacement().CanvasRect();
}

Rect GameObject::Placement::CanvasRect() const {
    const Vector2 a = Vector2::Scale(rect.min(), scale) + offset;
    const Vector2 b = Vector2::Scale(rect.max(), scale) + offset;
    // A negative scale swaps the corners: x from 10 to 30 at scale -1 gives -10 and -30. Sorting
    // them keeps the width at 20 instead of -20.
    const Vector2 low{std::min(a.x, b.x), std::min(a.y, b.y)};
    const Vector2 high{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Component& GameObject::Attach(std::unique_ptr<Component> component, Component::Cloner cloner) {
    // This reference outlives the move into m_components below, since only the pointer moves and
    // the component stays where it is.
    Component& attached = *component;
    attached.m_gameObject = this;
    if (cloner != nullptr) {
        attached.m_cloner = cloner;
    }
    // Found here rather than in the Component constructor, where typeid would still name the base
    // class.
    attached.m_pointerRole = PointerRoleOf(attached);
    if (attached.m_pointerRole != Component::PointerRole::None) {
        m_scene->PointerComponentsChanged();
    }
    m_components.push_back(std::move(component));
    m_scene->Register(attached);
    m_scene->Refresh(attached);
    return attached;
}

} // namespace tessivane
