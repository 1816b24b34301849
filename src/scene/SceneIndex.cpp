/*
 * Maps names to objects and throws on a duplicate or unknown name instead of returning null.
 */
#include "scene/SceneIndex.hpp"

namespace tessivane {

void SceneIndex::Add(GameObject& object) {
    // The key is a copy of the name, so renaming the object later does not change its entry.
    if (!m_objects.emplace(object.name, &object).second) {
        throw std::logic_error("two scene objects are named '" + object.name + "'");
    }
}

GameObject* SceneIndex::Object(std::string_view name) const {
    const auto found = m_objects.find(std::string(name));
    if (found == m_objects.end()) {
        throw std::logic_error("the scene has no object named '" + std::string(name) + "'");
    }
    return found->second;
}

} // namespace tessivane
