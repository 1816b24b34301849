/*
 * Runs the life of a scene's objects: makes, copies, finds and destroys them and delivers their
 * components' callbacks. Refresh compares the state a component should be in with its flags,
 * delivers Awake, OnEnable or OnDisable to match, and queues Start. Frame then drives starts,
 * updates, fixed steps and routines. Destroy only marks and stops; FreeDestroyed delivers the last
 * callbacks and releases memory at the end of the frame, so raw pointers stay usable until then.
 * m_objects keeps creation order, which the step lists and the freeing pass rely on.
 */
#include "engine/Scene.hpp"

#include "engine/Debug.hpp"
#include "engine/Input.hpp"
#include "engine/PlayerPrefs.hpp"
#include "engine/Time.hpp"
#include "engine/TypeName.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace tessivane {

namespace {

// A physics step is due when at most this much of it is missing (float
// frame steps do not add up exactly).
constexpr double kStepTolerance = 1e-6;

} // namespace

Scene::Scene() = default;

// Every object is marked destroyed and inactive before the first callback runs, so a Find or
// Destroy from OnDisable or OnDestroy passes over these objects. The objects themselves are still
// allocated while DeliverEnd walks them.
Scene::~Scene() {
    std::vector<GameObject*> all;
    all.reserve(m_objects.size());
    for (auto& object : m_objects) {
        object->m_destroyed = true;
        object->m_activeInHierarchy = false;
        all.push_back(object.get());
    }
    // Coroutine frames go first, while the objects their locals may point to still exist.
    m_routines.StopAll();
    m_routines.Collect();
    DeliverEnd(all);
}

void Scene::DeliverEnd(const std::vector<GameObject*>& objects) {
    // Two passes: each OnDisable in the batch comes before the first OnDestroy, so no component is
    // disabled after a neighbour has already had OnDestroy. A component that never awoke gets
    // neither call.
    for (GameObject* object : objects) {
        for (auto& component : object->m_components) {
            if (component->m_live) {
                component->m_live = false;
                Deliver(*component, &Component::OnDisable, "OnDisable");
            }
        }
    }
    for (GameObject* object : objects) {
        for (auto& component : object->m_components) {
            if (component->m_awoken) {
                Deliver(*component, &Component::OnDestroy, "OnDestroy");
            }
        }
    }
}

// --- making and removing objects ---------------------------------------------

GameObject& Scene::MakeObject(std::string name, GameObject* parent) {
    // Checked before anything is created, so a wrong parent leaves the scene unchanged.
    if (parent != nullptr && parent->m_scene != this) {
        throw std::invalid_argument("Scene: the parent of '" + name + "' belongs to another scene");
    }
    m_objects.push_back(std::unique_ptr<GameObject>(new GameObject(*this, std::move(name))));
    GameObject& object = *m_objects.back();
    object.m_parent = parent;
    (parent ? parent->m_children : m_roots).push_back(&object);
    object.RefreshActiveInHierarchy();
    return object;
}

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
    return &MakeObject(std::move(name), parent);
}

GameObject& Scene::CopyTree(const GameObject& original, GameObject* parent, ReferenceMap& map,
                            std::vector<GameObject*>& made) {
    // Copies depth first, parent before children. The map is complete only when the outermost call
    // returns, so pointers inside the copies still lead into the original until Instantiate remaps
    // them.
    GameObject& copy = MakeObject(original.name, parent);
    copy.transform = original.transform;
    copy.m_activeSelf = original.m_activeSelf;
    copy.RefreshActiveInHierarchy();
    map.Add(original, copy);
    // Recorded before its components are cloned, so that if Clone throws, Instantiate can still
    // mark this half-filled object for freeing.
    made.push_back(&copy);
    for (const auto& component : original.m_components) {
        if (component->m_destroyed) {
            continue;
        }
        std::unique_ptr<Component> clone = component->Clone();
        // Register sorts a component into the step lists by these two flags, so the clone needs
        // them before it is attached.
        clone->m_fixedStepped = component->m_fixedStepped;
        clone->m_updated = component->m_updated;
        Component& cloned = copy.Attach(std::move(clone), component->m_cloner);
        map.Add(*component, cloned);
    }
    for (const GameObject* child : original.m_children) {
        if (!child->m_destroyed) {
            CopyTree(*child, &copy, map, made);
        }
    }
    return copy;
}

GameObject* Scene::Instantiate(const GameObject& original, GameObject* parent) {
    ReferenceMap map;
    std::vector<GameObject*> made;
    // While the count is above zero Refresh returns at once, so no copied component wakes before
    // the tree is complete and its references are remapped. It is a count, not a flag, because the
    // overload with a position holds it around this one.
    ++m_lifecycleHeld;
    GameObject* copy = nullptr;
    try {
        copy = &CopyTree(original, parent, map, made);
    } catch (...) {
        --m_lifecycleHeld;
        // None of these copies has awoken, so FreeDestroyed releases them without OnDisable or
        // OnDestroy.
        for (GameObject* object : made) {
            MarkDestroyed(*object);
        }
        m_hasDestroyed = true; // the partial copy is freed at the end of the frame
        throw;
    }
    for (GameObject* object : made) {
        for (auto& component : object->m_components) {
            component->RemapReferences(map);
        }
    }
    --m_lifecycleHeld;
    // Wakes the copy now that the hold is lifted. If an outer hold or loading is still on, this
    // does nothing, and the later refresh does the work.
    RefreshTree(*copy);
    return copy;
}

GameObject* Scene::Instantiate(const GameObject& original, Vector3 position, GameObject* parent) {
    // Placed before Awake runs, so Awake sees where it is.
    ++m_lifecycleHeld;
    GameObject* copy = nullptr;
    try {
        // The inner call raises the hold from 1 to 2 and drops it back to 1, so its own
        // RefreshTree delivers nothing. Only the RefreshTree below, at 0, runs Awake.
        copy = Instantiate(original, parent);
    } catch (...) {
        --m_lifecycleHeld;
        throw;
    }
    copy->transform.position = position;
    copy->transform.worldSpace = true;
    --m_lifecycleHeld;
    RefreshTree(*copy);
    return copy;
}

void Scene::Destroy(GameObject* object) {
    // Null and repeated calls do nothing. Otherwise the subtree is out of play at once, but
    // OnDisable, OnDestroy and the freeing wait for FreeDestroyed.
    if (object == nullptr || object->m_destroyed) {
        return;
    }
    if (object->m_scene != this) {
        throw std::invalid_argument("Scene::Destroy: '" + object->name +
                                    "' belongs to another scene");
    }
    PointerTreeChanged(*object);
    MarkDestroyed(*object);
    // Must follow MarkDestroyed: the routines to end are recognised by their object being
    // destroyed or inactive.
    m_routines.StopInactive();
    m_hasDestroyed = true;
}

void Scene::PointerTreeChanged(const GameObject& object) {
    if (object.HoldsPointerComponents()) {
        PointerComponentsChanged();
    }
}

void Scene::MarkDestroyed(GameObject& object) {
    // m_live is left as it is, since DeliverEnd reads it to tell whether OnDisable is still owed.
    // Marking an object twice changes nothing.
    object.m_destroyed = true;
    object.m_activeInHierarchy = false;
    for (GameObject* child : object.m_children) {
        MarkDestroyed(*child);
    }
}

void Scene::Destroy(Component* component) {
    if (component == nullptr || component->m_destroyed) {
        return;
    }
    if (component->scene() != this) {
        throw std::invalid_argument("Scene::Destroy: the component belongs to another scene");
    }
    // Also the guard against queueing twice: a second entry in m_destroyedComponents would be read
    // after the first had freed the component.
    component->m_destroyed = true;
    if (component->m_pointerRole != Component::PointerRole::None) {
        PointerComponentsChanged();
    }
    m_routines.StopAllOf(*component);
    m_destroyedComponents.push_back(component);
    m_hasDestroyed = true;
}

// --- lifecycle ---------------------------------------------------------------

void Scene::Register(Component& component) {
    const Component& typed = component;
    m_byType[std::type_index(typeid(typed))].push_back(&component);
    const GameObject& object = *component.m_gameObject;
    // Appending keeps the step lists in creation order only for the last component of the newest
    // object. With objects A and B, a component added to B is appended; one added to A belongs in
    // the middle, so the lists are marked for a rebuild instead.
    const bool last = !m_objects.empty() && m_objects.back().get() == &object &&
                      object.m_components.back().get() == &component;
    if (!last) {
        m_steppedStale = true;
    } else if (!m_steppedStale) {
        if (component.m_updated) {
            m_updated.push_back(&component);
        }
        if (component.m_fixedStepped) {
            m_fixedStepped.push_back(&component);
        }
    }
}

void Scene::Unregister(const Component& component) {
    // Between steps: the lists are not being walked.
    if (!m_steppedStale) {
        // Stale lists may keep a pointer to a freed component, which is harmless because
        // RefreshSteppedLists clears them without reading it before the next walk.
        if (component.m_updated) {
            std::erase(m_updated, &component);
        }
        if (component.m_fixedStepped) {
            std::erase(m_fixedStepped, &component);
        }
    }
    // The type index and the start queue also hold raw pointers, so both must drop the component
    // before it is freed.
    auto& list = m_byType[std::type_index(typeid(component))];
    list.erase(std::remove(list.begin(), list.end(), &component), list.end());
    m_startQueue.erase(std::remove(m_startQueue.begin(), m_startQueue.end(), &component),
                       m_startQueue.end());
}

void Scene::Deliver(Component& component, void (Component::*moment)(), const char* what) {
    // A standard exception is logged and ends here, so one failing component does not keep the
    // others from their turn. Callers set their flags before calling, so a failed callback counts
    // as delivered and is not retried; other exception types pass through.
    try {
        (component.*moment)();
    } catch (const std::exception& error) {
        Debug::LogError(std::string(what) + " of " + TypeName(typeid(component)) + " on '" +
                        component.m_gameObject->name + "' failed: " + error.what());
    }
}

void Scene::Refresh(Component& component) {
    // Nothing is lost by returning here: RunPendingAwakes, or the RefreshTree after the hold,
    // calls again.
    if (m_loading || m_lifecycleHeld > 0) {
        return;
    }
    const GameObject& object = *component.m_gameObject;
    if (component.m_destroyed || object.m_destroyed) {
        return; // the destruction step says goodbye
    }
    // Awake needs only an active object, not an enabled component. The flag is set first so that a
    // Refresh triggered from inside Awake does not deliver it again.
    if (!component.m_awoken && object.m_activeInHierarchy) {
        component.m_awoken = true;
        Deliver(component, &Component::Awake, "Awake");
    }
    // Awake (or OnEnable) may have changed any of this.
    const bool shouldLive = component.m_awoken && component.enabled && !component.m_destroyed &&
                            object.m_activeInHierarchy;
    if (shouldLive && !component.m_live) {
        component.m_live = true;
        Deliver(component, &Component::OnEnable, "OnEnable");
        // Start is queued, not called, and comes with the next RunPendingStarts. m_started keeps a
        // component that is disabled and enabled again from starting twice; m_startQueued keeps it
        // from being listed twice.
        if (!component.m_started && !component.m_startQueued) {
            component.m_startQueued = true;
            m_startQueue.push_back(&component);
        }
    } else if (!shouldLive && component.m_live) {
        component.m_live = false;
        Deliver(component, &Component::OnDisable, "OnDisable");
    }
}

void Scene::RefreshTree(GameObject& object) {
    // NOLINTNEXTLINE(modernize-loop-convert): callbacks may add to the list walked.
    for (std::size_t i = 0; i < object.m_components.size(); ++i) {
        Refresh(*object.m_components[i]);
    }
    // NOLINTNEXTLINE(modernize-loop-convert): callbacks may add to the list walked.
    for (std::size_t i = 0; i < object.m_children.size(); ++i) {
        RefreshTree(*object.m_children[i]);
    }
}

// --- finding -----------------------------------------------------------------

Component* Scene::FindExact(const std::type_info& type, bool includeInactive) const {
    const auto found = m_byType.find(std::type_index(type));
    if (found == m_byType.end()) {
        return nullptr;
    }
    // Matches the exact class only, since the index is keyed by run-time type; derived classes are
    // not found. The first registered match wins. Destroyed components stay listed until freed,
    // hence the check, and a disabled component still counts.
    for (Component* component : found->second) {
        const GameObject& object = *component->m_gameObject;
        if (component->m_destroyed || object.m_destroyed) {
            continue;
        }
        if (includeInactive || object.m_activeInHierarchy) {
            return component;
        }
    }
    return nullptr;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& object : m_objects) {
        // Destroyed objects are passed over too, because MarkDestroyed clears the active flag. Of
        // several objects with the same name, the earliest created is returned.
        if (object->m_activeInHierarchy && object->name == name) {
            return object.get();
        }
    }
    return nullptr;
}

// --- running -----------------------------------------------------------------

void Scene::Frame(float deltaTime) {
    // A nested frame could free objects that the outer one is still walking.
    if (m_inFrame) {
        throw std::logic_error("Scene::Frame called from inside a frame");
    }
    m_inFrame = true;
    Time::BeginFrame(deltaTime);
    // The order matters: starts come before updates, so a component has had Start before its first
    // Update. One created during an Update is enabled at once but gets Start and its first Update
    // in the next frame. Freeing follows all the steps that walk raw pointers.
    RunPendingAwakes();
    RunPendingStarts();
    RunUpdates();
    RunFixedSteps();
    m_routines.Step(Time::timeAsDouble(), Time::frameCount());
    FreeDestroyed();
    Input::EndFrame();
    m_inFrame = false;
}

void Scene::RunPendingAwakes() {
    if (!m_loading) {
        return;
    }
    // Cleared first, or Refresh would return early for each component below. Objects that
    // callbacks create from here on wake at once; when the loop reaches them, their flags show
    // that nothing is owed.
    m_loading = false;
    // NOLINTNEXTLINE(modernize-loop-convert): callbacks may add to the list walked.
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        GameObject& object = *m_objects[i];
        // NOLINTNEXTLINE(modernize-loop-convert): callbacks may add to the list walked.
        for (std::size_t j = 0; j < object.m_components.size(); ++j) {
            Refresh(*object.m_components[j]);
        }
    }
}

void Scene::RunPendingStarts() {
    std::vector<Component*> due;
    // Swapped out so that components queued by a Start wait for the next frame and do not grow the
    // list being walked.
    due.swap(m_startQueue);
    for (Component* component : due) {
        // Cleared for the whole batch first, so a component that an earlier Start switches off can
        // queue again when it comes back. If it is back before its turn it starts here, and
        // m_started makes the second entry a no-op.
        component->m_startQueued = false;
    }
    for (Component* pending : due) {
        Component& component = *pending;
        if (component.m_live && !component.m_started && !component.m_destroyed) {
            component.m_started = true;
            Deliver(component, &Component::Start, "Start");
        }
        // One that is not live now is queued again when it becomes live.
        // One freed meanwhile cannot be here: freeing happens after this step.
    }
}

void Scene::RefreshSteppedLists() {
    if (!m_steppedStale) {
        return;
    }
    m_updated.clear();
    m_fixedStepped.clear();
    // Destroyed components that are not yet freed are listed too; DeliverTo filters them out.
    for (const auto& object : m_objects) {
        for (const auto& component : object->m_components) {
            if (component->m_updated) {
                m_updated.push_back(component.get());
            }
            if (component->m_fixedStepped) {
                m_fixedStepped.push_back(component.get());
            }
        }
    }
    m_steppedStale = false;
}

void Scene::DeliverTo(const std::vector<Component*>& list, void (Component::*moment)(),
                      const char* what) {
    // In creation order, only what had started when the step began (what
    // joins the list meanwhile has not); nothing is freed, so nothing
    // leaves it, before the frame's end.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Indexed afresh each time, as a callback that adds a component may make the vector
        // reallocate. The state is tested just before each call, so what an earlier callback
        // destroyed or deactivated is skipped in the same pass.
        Component& component = *list[i];
        if (component.m_gameObject->m_activeInHierarchy && component.m_started &&
            component.m_live && !component.m_destroyed) {
            Deliver(component, moment, what);
        }
    }
}

void Scene::DeliverFixedStep() {
    // Repeated for each step, because callbacks of the previous one may have added components. It
    // must come before the walk, as it clears the list.
    RefreshSteppedLists();
    DeliverTo(m_fixedStepped, &Component::FixedUpdate, "FixedUpdate");
}

void Scene::RunUpdates() {
    RefreshSteppedLists();
    DeliverTo(m_updated, &Component::Update, "Update");
}

void Scene::RunFixedSteps() {
    const auto step = static_cast<double>(Time::fixedDeltaTime());
    // Unused time carries over. With a step of 0.02 and frames of 0.05, the first frame runs two
    // steps and keeps 0.01; the second has 0.06 and runs three.
    m_fixedAccumulator += static_cast<double>(Time::deltaTime());
    if (m_fixedAccumulator + kStepTolerance < step) {
        return;
    }
    Time::BeginFixedStep();
    while (m_fixedAccumulator + kStepTolerance >= step) {
        m_fixedAccumulator -= step;
        ++m_fixedSteps;
        DeliverFixedStep();
    }
    // The tolerance can run a step slightly early and leave a tiny debt: 0.0199995 passes for 0.02
    // and leaves -0.0000005, which is dropped here.
    m_fixedAccumulator = std::max(m_fixedAccumulator, 0.0);
    Time::EndFixedSteps();
}

void Scene::FreeDestroyed() {
    m_routines.Collect();
    while (m_hasDestroyed) {
        // Reset before any callback runs: an OnDisable or OnDestroy that destroys something sets
        // it again, and the loop makes another pass.
        m_hasDestroyed = false;

        // Components destroyed on their own.
        std::vector<Component*> components;
        components.swap(m_destroyedComponents);
        for (Component* component : components) {
            if (component->m_gameObject->m_destroyed) {
                continue; // goes with its object below
            }
            if (component->m_live) {
                component->m_live = false;
                Deliver(*component, &Component::OnDisable, "OnDisable");
            }
            if (component->m_awoken) {
                Deliver(*component, &Component::OnDestroy, "OnDestroy");
            }
        }
        // A separate loop, so components are freed only after the callbacks of the whole batch,
        // which may still refer to one another.
        for (Component* component : components) {
            GameObject& object = *component->m_gameObject;
            if (object.m_destroyed) {
                continue;
            }
            Unregister(*component);
            if (component->m_pointerRole != Component::PointerRole::None) {
                PointerComponentsChanged();
            }
            auto& list = object.m_components;
            list.erase(std::remove_if(list.begin(), list.end(),
                                      [component](const auto& c) { return c.get() == component; }),
                       list.end());
        }

        // Objects: children made under a destroyed parent go with it.
        std::vector<GameObject*> doomed;
        for (auto& object : m_objects) {
            if (object->m_destroyed) {
                MarkDestroyed(*object);
            }
        }
        for (auto& object : m_objects) {
            if (object->m_destroyed) {
                doomed.push_back(object.get());
            }
        }
        // Callbacks run while all doomed objects are still allocated. The Collect after them frees
        // the frames of routines that the callbacks stopped, before the objects go.
        DeliverEnd(doomed);
        m_routines.Collect();
        for (GameObject* object : doomed) {
            for (auto& component : object->m_components) {
                Unregister(*component);
                if (component->m_pointerRole != Component::PointerRole::None) {
                    PointerComponentsChanged();
                }
            }
            // Only the top of a destroyed subtree is unlinked; below it, the parent's child list
            // disappears with the parent. This reads m_parent, so it has to finish for all objects
            // before the first is released.
            if (object->m_parent == nullptr) {
                m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), object), m_roots.end());
            } else if (!object->m_parent->m_destroyed) {
                auto& siblings = object->m_parent->m_children;
                siblings.erase(std::remove(siblings.begin(), siblings.end(), object),
                               siblings.end());
            }
        }
        // `doomed` is in creation order, as m_objects is: one pass frees them.
        std::size_t kept = 0;
        std::size_t next = 0;
        // Survivors slide down over the gaps and keep their order. With A, B, C, D and B, C
        // doomed, A stays, B and C are released, D moves to slot 1 and the list shrinks to 2.
        // Objects that callbacks added at the end match no doomed entry and are kept.
        for (std::size_t i = 0; i < m_objects.size(); ++i) {
            if (next < doomed.size() && m_objects[i].get() == doomed[next]) {
                ++next;
                m_objects[i].reset();
            } else {
                if (kept != i) {
                    m_objects[kept] = std::move(m_objects[i]);
                }
                ++kept;
            }
        }
        m_objects.resize(kept);
    }
}

void Scene::Pause() {
    if (m_paused) {
        return;
    }
    m_paused = true;
    // Delivered before the save, so settings that components write in OnApplicationPause are
    // included in it.
    DeliverPause(true);
    // A failure is logged by the store; the game's own save reports its own.
    static_cast<void>(PlayerPrefs::Save());
}

void Scene::Resume() {
    if (!m_paused) {
        return;
    }
    m_paused = false;
    DeliverPause(false);
}

void Scene::DeliverPause(bool paused) {
    // NOLINTNEXTLINE(modernize-loop-convert): callbacks may add to the list walked.
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        GameObject& object = *m_objects[i];
        for (std::size_t j = 0; j < object.m_components.size(); ++j) {
            Component& component = *object.m_components[j];
            // A component that is live but has not had Start yet is told as well.
            if (!component.m_live || component.m_destroyed || !object.m_activeInHierarchy) {
                continue;
            }
            // Has its own handler because Deliver takes only callbacks without arguments; a
            // failure is logged in the same way and the walk goes on.
            try {
                component.OnApplicationPause(paused);
            } catch (const std::exception& error) {
                Debug::LogError("OnApplicationPause of " + TypeName(typeid(component)) + " on '" +
                                object.name + "' failed: " + error.what());
            }
        }
    }
}

} // namespace tessivane
