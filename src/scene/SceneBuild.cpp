/*
 * Files components by type while nodes are built, then runs the queued bindings against that
 * collection.
 */
#include "scene/SceneBuild.hpp"

#include "engine/TypeName.hpp"

#include <stdexcept>
#include <typeinfo>

namespace tessivane {

void SceneBuild::Made(Component& component) {
    m_byType[std::type_index(typeid(component))].push_back(&component);
}

void SceneBuild::Resolve() {
    std::vector<std::function<void(const BuiltComponents&)>> pending;
    // Emptying the queue before the first write means a second call repeats nothing, and a throw
    // drops the bindings not yet written.
    pending.swap(m_pending);
    for (const auto& write : pending) {
        write(*this);
    }
}

Component& SceneBuild::One(const std::type_info& type, const std::string& node) const {
    const auto found = m_byType.find(std::type_index(type));
    const std::size_t count = found == m_byType.end() ? 0 : found->second.size();
    // Several components of one type are refused just like none, because the binding could not
    // tell which is meant.
    if (count != 1) {
        throw std::logic_error("scene node '" + node + "' binds into the " + TypeName(type) +
                               ", but the scene has " + std::to_string(count) + " of them");
    }
    return *found->second.front();
}

} // namespace tessivane
