#pragma once

// Component: a behaviour or a piece of data attached to a GameObject.
//
// The scene calls the virtual moments below; their order is stated once, in
// Scene.hpp. A component is created with GameObject::AddComponent<T>(args),
// which also records how to copy it for Scene::Instantiate (its copy
// constructor; a component that is not copyable overrides Clone).
//
// References to other components are plain non-owning pointers that the
// scene builder sets, or that the component looks up by type in Awake.

#include "engine/Coroutine.hpp"
#include "engine/RectTransform.hpp"
#include "engine/ReferenceMap.hpp"
#include "engine/Routine.hpp"

#include <cstdint>
#include <memory>

namespace tessivane {

class GameObject;
class Scene;

class Component {
public:
    // `enabled`: reads like a bool; assigning it delivers OnEnable/OnDisable
    // when that changes whether the component is live.
    class EnabledFlag {
    public:
        EnabledFlag(const EnabledFlag&) = delete;
        EnabledFlag& operator=(const EnabledFlag& other) {
            if (this != &other) {
                *this = static_cast<bool>(other);
            }
            return *this;
        }
        EnabledFlag& operator=(bool value);
        EnabledFlag(EnabledFlag&&) = delete;
        EnabledFlag& operator=(EnabledFlag&&) = delete;
        ~EnabledFlag() = default;
        operator bool() const noexcept { return m_value; } // NOLINT(google-explicit-constructor)

    private:
        friend class Component;
        EnabledFlag(Component& owner, bool value) : m_owner(&owner), m_value(value) {}

        Component* m_owner;
        bool m_value;
    };

    EnabledFlag enabled{*this, true};

    Component() = default;
    Component& operator=(const Component&) = delete;
    Component(Component&&) = delete;
    Component& operator=(Component&&) = delete;
    virtual ~Component();

    // --- where it lives ---
    GameObject* gameObject() const noexcept { return m_gameObject; }
    RectTransform& transform() const;
    Scene* scene() const;
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // --- the moments the scene calls (see Scene.hpp for their order) ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // --- routines ---
    // Starts a routine owned by this component; on an inactive object it is
    // refused with a warning and an empty handle is returned.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(const Coroutine& routine);
    void StopAllCoroutines();

    // --- shortcuts to the object and scene ---
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    void Destroy(GameObject* object) const;
    void Destroy(Component* component) const;

    // --- copying for Instantiate ---
    virtual std::unique_ptr<Component> Clone() const;
    // Re-points fields that refer into the instantiated template tree.
    virtual void RemapReferences(const ReferenceMap& /*map*/) {}

    // True once Destroy was called on it or its object.
    bool destroyed() const noexcept { return m_destroyed; }

    // What the pointer makes of it: a picture (an Image) catches the pointer
    // when enabled and a raycast target, hiding what lies below; a control
    // (button, slider, scroll bar, input field) takes presses.
    enum class PointerRole : std::uint8_t { None, Picture, Control };
    PointerRole pointerRole() const noexcept { return m_pointerRole; }

protected:
    // Copies the configuration (enabled, how to clone), never the place in a
    // scene or the lifecycle state.
    Component(const Component& other);

private:
    friend class GameObject;
    friend class Scene;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    void EnabledChanged();

    GameObject* m_gameObject = nullptr;
    Cloner m_cloner = nullptr;
    bool m_awoken = false;  // Awake delivered
    bool m_live = false;    // OnEnable delivered, OnDisable not yet
    bool m_started = false; // Start delivered
    bool m_startQueued = false;
    bool m_destroyed = false;
    bool m_fixedStepped = false;                   // its class has a FixedUpdate of its own
    bool m_updated = true;                         // its class may have an Update of its own
    PointerRole m_pointerRole = PointerRole::None; // set when attached, from its type
};

} // namespace tessivane

#include "engine/GameObject.hpp"
