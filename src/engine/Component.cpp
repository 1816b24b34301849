/*
 * Ties a component to its object and, through it, to the scene that runs it. A change of the
 * enabled flag goes through EnabledChanged to the scene, while routines and destruction are handed
 * on to the scene directly. A detached component has no scene, so its stop and destroy calls do
 * nothing.
 */
#include "engine/Component.hpp"

#include "engine/Debug.hpp"
#include "engine/GameObject.hpp"
#include "engine/Scene.hpp"
#include "engine/TypeName.hpp"

#include <stdexcept>

namespace tessivane {

Component::EnabledFlag& Component::EnabledFlag::operator=(bool value) {
    // Assigning the current value notifies nobody. The new value is stored first because
    // isActiveAndEnabled reads it during the notification.
    if (m_value != value) {
        m_value = value;
        m_owner->EnabledChanged();
    }
    return *this;
}

// The flag is bound to this copy, not to the original's owner. Members not listed take their
// defaults, so the copy starts detached and not yet awoken; keeping the cloner lets a copy be
// cloned again.
Component::Component(const Component& other)
    : enabled(*this, other.enabled.m_value), m_cloner(other.m_cloner) {}

Component::~Component() = default;

// Needs an attached component: the object is dereferenced without a check, unlike in scene().
RectTransform& Component::transform() const {
    return m_gameObject->transform;
}

Scene* Component::scene() const {
    return m_gameObject ? m_gameObject->scene() : nullptr;
}

bool Component::isActiveAndEnabled() const {
    return enabled && !m_destroyed && m_gameObject != nullptr && m_gameObject->activeInHierarchy();
}

void Component::EnabledChanged() {
    if (m_gameObject != nullptr) {
        if (m_pointerRole != PointerRole::None) {
            m_gameObject->scene()->PointerComponentsChanged();
        }
        m_gameObject->scene()->Refresh(*this);
    }
}

// The enabled flag is not asked: a disabled component on an active object can still start
// routines.
Coroutine Component::StartCoroutine(Routine routine) {
    if (m_gameObject == nullptr || m_destroyed || !m_gameObject->activeInHierarchy()) {
        Debug::LogWarning("a routine of " + TypeName(typeid(*this)) + " could not start: '" +
                          (m_gameObject ? m_gameObject->name : std::string("(detached)")) +
                          "' is not active");
        return {};
    }
    return m_gameObject->scene()->m_routines.Start(std::move(routine), *this);
}

void Component::StopCoroutine(const Coroutine& routine) {
    if (Scene* owner = scene()) {
        owner->m_routines.Stop(routine.id());
    }
}

void Component::StopAllCoroutines() {
    if (Scene* owner = scene()) {
        owner->m_routines.StopAllOf(*this);
    }
}

void Component::Destroy(GameObject* object) const {
    if (Scene* owner = scene()) {
        owner->Destroy(object);
    }
}

void Component::Destroy(Component* component) const {
    if (Scene* owner = scene()) {
        owner->Destroy(component);
    }
}

std::unique_ptr<Component> Component::Clone() const {
    if (m_cloner == nullptr) {
        throw std::logic_error(TypeName(typeid(*this)) +
                               " is not copyable: override Component::Clone to instantiate it");
    }
    return m_cloner(*this);
}

} // namespace tessivane
