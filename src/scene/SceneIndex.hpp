#pragma once

// SceneIndex: the objects of a built scene by their stable names. Every
// control and text of the main scene has a name that is unique in the
// scene, so tests, scripts and the wiring code can reach it by that name.

#include "engine/GameObject.hpp"

#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tessivane {

class SceneIndex {
public:
    // Records `object` under its name; a second object of that name is a
    // scene-authoring error.
    void Add(GameObject& object);

    bool Has(std::string_view name) const { return m_objects.contains(std::string(name)); }
    GameObject* Object(std::string_view name) const;

    // The component of type T on the named object.
    template <typename T>
    T* Get(std::string_view name) const {
        T* component = Object(name)->GetComponent<T>();
        if (component == nullptr) {
            throw std::logic_error("scene object '" + std::string(name) +
                                   "' has no component of the asked type");
        }
        return component;
    }

    std::size_t size() const { return m_objects.size(); }

private:
    std::unordered_map<std::string, GameObject*> m_objects;
};

} // namespace tessivane
