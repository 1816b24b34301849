#pragma once

// GameObject: a node of the scene tree. It has a name, an active flag, a
// parent and children, a RectTransform, and it owns its components.
// Objects are made by a Scene (CreateObject, Instantiate) and freed by it.
//
// activeSelf is the object's own flag; activeInHierarchy is true when it
// and all its ancestors are active. Only objects active in the hierarchy
// run (see Scene.hpp).

#include "engine/Component.hpp"
#include "engine/Rect.hpp"
#include "engine/RectTransform.hpp"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace tessivane {

class Scene;

class GameObject {
public:
    std::string name;
    RectTransform transform;

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    GameObject(GameObject&&) = delete;
    GameObject& operator=(GameObject&&) = delete;
    ~GameObject();

    // --- activity ---
    void SetActive(bool active);
    bool activeSelf() const noexcept { return m_activeSelf; }
    bool activeInHierarchy() const noexcept { return m_activeInHierarchy; }
    // True once Destroy was called on it or an ancestor.
    bool destroyed() const noexcept { return m_destroyed; }

    // --- hierarchy (children in sibling order: the drawing order) ---
    Scene* scene() const noexcept { return m_scene; }
    GameObject* parent() const noexcept { return m_parent; }
    const std::vector<GameObject*>& children() const noexcept { return m_children; }
    std::size_t childCount() const noexcept { return m_children.size(); }
    GameObject* GetChild(std::size_t index) const;
    // Moves the object under another parent (nullptr: a root), last among
    // its siblings. Refused (std::invalid_argument) for a parent inside the
    // object's own subtree or in another scene.
    void SetParent(GameObject* newParent);
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by name, or by a path of names ("Panel/Title").
    GameObject* FindChild(std::string_view path) const;
    bool IsChildOf(const GameObject& ancestor) const;

    // --- layout ---
    // The own rectangle on the canvas (canvas units, origin at the canvas
    // centre), with the anchors, pivots and scales of all ancestors applied.
    Rect CanvasRect() const;
    // Where an object lies on the canvas, as its children need it: the own
    // rectangle in own (unscaled) coordinates, and the map from those to
    // the canvas, p * scale + offset.
    struct Placement {
        Rect rect;
        Vector2 scale;
        Vector2 offset;
        Rect CanvasRect() const;
        constexpr bool operator==(const Placement&) const = default;
    };
    // The canvas itself, the parent of the roots.
    static Placement CanvasPlacement();
    // The own placement under a parent placed at `outer`. A walk down the
    // tree places each object once this way instead of climbing to the root.
    Placement PlacementIn(const Placement& outer) const;

    // --- components ---
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);

    // The first component of type T (or derived from it), or nullptr.
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    std::vector<T*> GetComponents() const;
    // Searches this object, then its descendants depth-first, skipping
    // inactive objects unless asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const noexcept {
        return m_components;
    }

private:
    friend class Scene;
    friend class Component;

    GameObject(Scene& scene, std::string objectName);

    Component& Attach(std::unique_ptr<Component> component, Component::Cloner cloner);
    void RefreshActiveInHierarchy();
    // It or an object below it (active or not) has a component the pointer
    // uses (a picture or a control).
    bool HoldsPointerComponents() const;
    Placement ResolvePlacement() const;
    Placement WorldPlacement() const;

    template <typename T>
    static std::unique_ptr<Component> CloneAs(const Component& original) {
        return std::make_unique<T>(static_cast<const T&>(original));
    }

    Scene* m_scene;
    GameObject* m_parent = nullptr;
    std::vector<GameObject*> m_children;
    std::vector<std::unique_ptr<Component>> m_components;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyed = false;
};

// ---------------------------------------------------------------------------

template <typename T, typename... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Component::Cloner cloner = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
        cloner = &GameObject::CloneAs<T>;
    }
    // Only these get the fixed steps: most components have no FixedUpdate.
    raw->m_fixedStepped = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    // Nor Update: the frame visits only the components that have one.
    raw->m_updated = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    Attach(std::move(component), cloner);
    return raw;
}

template <typename T>
T* GameObject::GetComponent() const {
    // Exact type first: the common case, and cheaper than a dynamic_cast.
    for (const auto& component : m_components) {
        const Component& candidate = *component;
        if (typeid(candidate) == typeid(T)) {
            return static_cast<T*>(component.get());
        }
    }
    if constexpr (!std::is_final_v<T>) {
        for (const auto& component : m_components) {
            if (auto* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : m_components) {
        if (auto* typed = dynamic_cast<T*>(component.get())) {
            found.push_back(typed);
        }
    }
    return found;
}

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) {
        return nullptr;
    }
    if (T* own = GetComponent<T>()) {
        return own;
    }
    for (const GameObject* child : m_children) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !m_activeInHierarchy) {
        return found;
    }
    for (T* own : GetComponents<T>()) {
        found.push_back(own);
    }
    for (const GameObject* child : m_children) {
        for (T* below : child->GetComponentsInChildren<T>(includeInactive)) {
            found.push_back(below);
        }
    }
    return found;
}

template <typename T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}

template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return m_gameObject->GetComponentInChildren<T>(includeInactive);
}

} // namespace tessivane
