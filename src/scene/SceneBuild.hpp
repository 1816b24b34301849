#pragma once

// SceneBuild: what building a scene from SceneNodes collects on the way —
// every object by name (SceneIndex), the controls (SceneControls), every
// component by type, and the bindings waiting for the whole scene to exist.
// Resolve() writes the bindings once every node is built; a binding whose
// target is missing stops the build there, with an error naming the node.

#include "engine/Component.hpp"
#include "engine/TypeName.hpp"
#include "scene/Into.hpp"
#include "scene/SceneControls.hpp"
#include "scene/SceneIndex.hpp"

#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tessivane {

class SceneBuild final : public BuiltComponents {
public:
    SceneIndex& index() { return m_index; }
    const SceneIndex& index() const { return m_index; }
    SceneControls& controls() { return m_controls; }
    const SceneControls& controls() const { return m_controls; }

    // Records a component made at a node.
    void Made(Component& component);
    // Queues `value` for `target`, to be written by Resolve().
    template <typename V>
    void Later(const BindingTarget<V>& target, V* value, const std::string& node) {
        m_bindings.push_back({node, TypeName(typeid(V)), target.owner});
        m_pending.push_back([target, value, node](const BuiltComponents& built) {
            target.write(value, built, node);
        });
    }
    // Writes every queued binding, in the order they were queued.
    void Resolve();

    Component& One(const std::type_info& type, const std::string& node) const override;

    // One binding as written: what the node handed over, and to whom.
    struct Binding {
        std::string node;
        std::string value; // the type of what was handed over
        std::string owner; // whose field took it
    };
    // Every binding, in the order the nodes queued them.
    const std::vector<Binding>& bindings() const { return m_bindings; }

private:
    SceneIndex m_index;
    SceneControls m_controls;
    std::unordered_map<std::type_index, std::vector<Component*>> m_byType;
    std::vector<std::function<void(const BuiltComponents&)>> m_pending;
    std::vector<Binding> m_bindings;
};

} // namespace tessivane
