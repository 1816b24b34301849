#pragma once

// Scene: owns the objects of one running game and drives its frames. It is
// the one place that decides when each moment of a component runs.
//
// Frame(dt) runs, in this order:
//   1. pending Awakes   (objects made while the scene was loading)
//   2. pending Starts   (components live since the last start step)
//   3. Update           (objects in creation order, components in order)
//   4. FixedUpdate      (every physics step due, Time::fixedDeltaTime each;
//                        the remainder carries over to the next frame)
//   5. routines         (in start order, those whose wait is over)
//   6. destruction      (OnDisable, OnDestroy, then objects are freed)
//
// The rules every component can rely on:
//   - A component is *live* when it is enabled and its object is active in
//     the hierarchy and not destroyed. Nothing of a component that is not
//     live runs: no Update, FixedUpdate, Start or OnApplicationPause.
//   - Awake runs once per component, the first time its object is active in
//     the hierarchy (whether or not the component is enabled). OnEnable
//     follows it whenever the component becomes live; OnDisable runs when
//     it stops being live (disabled, deactivated, destroyed).
//   - While the scene is loading (from its construction to the start of its
//     first frame) Awake and OnEnable wait, so that the scene builder can
//     make all objects and set their references first; step 1 of the first
//     frame then delivers them in creation order. After that they run at
//     once: inside AddComponent on an active object, inside SetActive(true),
//     inside Instantiate (after every copy is made and re-pointed).
//   - Start runs once, before the component's first Update, in the start
//     step of a frame. A component that becomes live after that step
//     (created during Update, a routine, or between frames) starts in the
//     next frame, and gets no Update before that.
//   - Destroy(object) stops the object and its subtree at once: from that
//     call on they are not active, get no moment but OnDisable and
//     OnDestroy, their routines end, and Find and FindObjectOfType skip
//     them. They are freed in step 6 of the current frame (or of the next
//     one, when Destroy is called between frames).
//   - Routines run in step 5; they end when their component is destroyed
//     or their object is deactivated, not when the component is disabled.
//   - Pause() delivers OnApplicationPause(true) and then saves the settings
//     store; Resume() delivers OnApplicationPause(false); each only when the
//     pause state changes, to live components in creation order.
//   - Inside FixedUpdate, Time::deltaTime is the fixed step.
//   - An exception escaping a moment or a routine is logged as an error
//     naming the component type, and the frame goes on.

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/RoutineScheduler.hpp"
#include "engine/Vector3.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tessivane {

class Scene {
public:
    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    Scene(Scene&&) = delete;
    Scene& operator=(Scene&&) = delete;
    // Delivers OnDisable and OnDestroy to the components still alive.
    ~Scene();

    // --- making and removing objects ---
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    // Deep copy of a template tree (objects, components, transforms), placed
    // under `parent` (nullptr: a root). The template may belong to another
    // scene (a scene of templates that never runs frames).
    GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
    // The same, placed in the world at `position` (the copy's transform
    // becomes world-space).
    GameObject* Instantiate(const GameObject& original, Vector3 position, GameObject* parent);
    // Copies the template's object tree; returns the copy of `component`.
    template <typename T>
    T* Instantiate(const T& component, GameObject* parent = nullptr);
    void Destroy(GameObject* object);
    void Destroy(Component* component);

    // --- finding ---
    // The first live-object component of type T (or derived from it), in
    // creation order; with includeInactive, also on inactive objects.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    // The components of exactly type T (not derived from it), in the order
    // they were added: a look-up by type, without walking the scene.
    template <typename T>
    std::vector<T*> FindObjectsOfExactType(bool includeInactive = false) const;
    // The first active object with this name, or nullptr.
    GameObject* Find(std::string_view name) const;

    // --- running ---
    void Frame(float deltaTime);
    void Pause();
    void Resume();
    bool paused() const noexcept { return m_paused; }
    bool loading() const noexcept { return m_loading; }
    bool inFrame() const noexcept { return m_inFrame; }
    // Physics steps run so far.
    std::size_t fixedStepCount() const noexcept { return m_fixedSteps; }

    // Changes whenever what the pointer can find may have changed in the
    // tree: a picture or control added, removed, enabled or disabled, or an
    // object holding one (or with one below it) made active or inactive,
    // destroyed, freed, moved to another parent or among its siblings. Not
    // covered: where objects lie (their transforms) and the pictures'
    // raycast flags, which are plain fields.
    std::uint64_t pointerTreeVersion() const noexcept { return m_pointerTreeVersion; }
    // Lives as long as the scene: a cache tells by it this scene from a
    // later one made at the same address.
    const std::shared_ptr<const bool>& identity() const noexcept { return m_identity; }

    // --- inspection (front end, tests) ---
    const std::vector<GameObject*>& roots() const noexcept { return m_roots; }
    std::size_t objectCount() const noexcept { return m_objects.size(); }
    RoutineScheduler& routines() noexcept { return m_routines; }

private:
    friend class GameObject;
    friend class Component;

    GameObject& MakeObject(std::string name, GameObject* parent);
    GameObject& CopyTree(const GameObject& original, GameObject* parent, ReferenceMap& map,
                         std::vector<GameObject*>& made);
    void Register(Component& component);
    void Unregister(const Component& component);
    // Brings the component's lifecycle up to date with its object's state.
    void Refresh(Component& component);
    void RefreshTree(GameObject& object);
    static void Deliver(Component& component, void (Component::*moment)(), const char* what);
    void MarkDestroyed(GameObject& object);
    // Delivers OnDisable to the live components of `objects`, then OnDestroy
    // to the awoken ones: every OnDisable before the first OnDestroy.
    void DeliverEnd(const std::vector<GameObject*>& objects);
    void RunPendingAwakes();
    void RunPendingStarts();
    // Delivers Update or FixedUpdate to the started, live components of a
    // list made at the start of the step.
    void DeliverTo(const std::vector<Component*>& list, void (Component::*moment)(),
                   const char* what);
    void RefreshSteppedLists();
    // One fixed step for the components with a FixedUpdate of their own.
    void DeliverFixedStep();
    void RunUpdates();
    void RunFixedSteps();
    void FreeDestroyed();
    // What the pointer can find changed (see pointerTreeVersion).
    void PointerComponentsChanged() noexcept { ++m_pointerTreeVersion; }
    // `object` changed its place or activity: counted when it or an object
    // below it has pictures or controls.
    void PointerTreeChanged(const GameObject& object);
    void DeliverPause(bool paused);
    Component* FindExact(const std::type_info& type, bool includeInactive) const;
    template <typename T>
    T* FindDerived(bool includeInactive) const;

    std::vector<std::unique_ptr<GameObject>> m_objects; // creation order
    std::vector<GameObject*> m_roots;                   // sibling order
    std::unordered_map<std::type_index, std::vector<Component*>> m_byType;
    std::vector<Component*> m_startQueue;
    std::vector<Component*> m_destroyedComponents;
    // The components with an Update and with a FixedUpdate of their own, in
    // creation order. A component on the newest object joins at the end; any
    // other change of the order makes them stale, and they are made again.
    std::vector<Component*> m_updated;
    std::vector<Component*> m_fixedStepped;
    bool m_steppedStale = true;
    RoutineScheduler m_routines;
    double m_fixedAccumulator = 0.0;
    std::size_t m_fixedSteps = 0;
    bool m_loading = true;
    bool m_inFrame = false;
    bool m_paused = false;
    bool m_hasDestroyed = false;
    int m_lifecycleHeld = 0; // Instantiate copies whole trees before any Awake
    std::uint64_t m_pointerTreeVersion = 0;
    std::shared_ptr<const bool> m_identity = std::make_shared<const bool>(true);
};

// ---------------------------------------------------------------------------

template <typename T>
T* Scene::Instantiate(const T& component, GameObject* parent) {
    const GameObject* original = component.gameObject();
    GameObject* copy = Instantiate(*original, parent);
    // The copy has the same components in the same order.
    const auto& from = original->components();
    for (std::size_t i = 0; i < from.size(); ++i) {
        if (from[i].get() == &component) {
            return static_cast<T*>(copy->components()[i].get());
        }
    }
    return nullptr;
}

template <typename T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    if (auto* exact = FindExact(typeid(T), includeInactive)) {
        return static_cast<T*>(exact);
    }
    if constexpr (std::is_final_v<T>) {
        return nullptr;
    } else {
        return FindDerived<T>(includeInactive);
    }
}

template <typename T>
T* Scene::FindDerived(bool includeInactive) const {
    for (const auto& object : m_objects) {
        if (object->destroyed() || (!includeInactive && !object->activeInHierarchy())) {
            continue;
        }
        for (const auto& component : object->components()) {
            if (component->destroyed()) {
                continue;
            }
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                return typed;
            }
        }
    }
    return nullptr;
}

template <typename T>
std::vector<T*> Scene::FindObjectsOfExactType(bool includeInactive) const {
    std::vector<T*> found;
    const auto listed = m_byType.find(std::type_index(typeid(T)));
    if (listed == m_byType.end()) {
        return found;
    }
    for (Component* component : listed->second) {
        const GameObject& object = *component->gameObject();
        if (component->destroyed() || object.destroyed() ||
            (!includeInactive && !object.activeInHierarchy())) {
            continue;
        }
        found.push_back(static_cast<T*>(component));
    }
    return found;
}

template <typename T>
std::vector<T*> Scene::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& object : m_objects) {
        if (object->destroyed() || (!includeInactive && !object->activeInHierarchy())) {
            continue;
        }
        for (const auto& component : object->components()) {
            if (component->destroyed()) {
                continue;
            }
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                found.push_back(typed);
            }
        }
    }
    return found;
}

} // namespace tessivane
