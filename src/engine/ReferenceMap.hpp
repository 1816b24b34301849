#pragma once

// ReferenceMap: during Instantiate, maps the objects and components of the
// template tree to their copies. A component whose fields point into its
// own template tree overrides Component::RemapReferences and passes each
// such pointer through the map, so the copy points into the copy; pointers
// to anything outside the tree stay as they are.

#include <unordered_map>

namespace tessivane {

class Component;
class GameObject;

class ReferenceMap {
public:
    void Add(const GameObject& original, GameObject& copy) { m_objects[&original] = &copy; }
    void Add(const Component& original, Component& copy) { m_components[&original] = &copy; }

    void Remap(GameObject*& pointer) const {
        if (const auto found = m_objects.find(pointer); found != m_objects.end()) {
            pointer = found->second;
        }
    }

    void Remap(const GameObject*& pointer) const {
        if (const auto found = m_objects.find(pointer); found != m_objects.end()) {
            pointer = found->second;
        }
    }

    // Any component type: the copy has the original's type.
    template <typename T>
    void Remap(T*& pointer) const {
        if (pointer == nullptr) {
            return;
        }
        const auto found = m_components.find(static_cast<const Component*>(pointer));
        if (found != m_components.end()) {
            pointer = static_cast<T*>(found->second);
        }
    }

private:
    std::unordered_map<const GameObject*, GameObject*> m_objects;
    std::unordered_map<const Component*, Component*> m_components;
};

} // namespace tessivane
