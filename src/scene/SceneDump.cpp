/*
 * Renders a scene as indented text by walking the object tree depth first from each root, then
 * listing the bindings recorded by the build.
 */
#include "scene/SceneDump.hpp"

#include "engine/Component.hpp"
#include "engine/GameObject.hpp"
#include "engine/Scene.hpp"
#include "engine/TypeName.hpp"
#include "scene/SceneBuild.hpp"

#include <sstream>
#include <typeinfo>

namespace tessivane {

namespace {

// Writes one line per object, then recurses with depth + 1. At depth 2 the line starts with four
// spaces, as in "    Name (inactive): A, B (disabled)"; without components it ends after the name
// or the inactive mark.
void DumpObject(std::ostringstream& out, const GameObject& object, int depth) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << object.name;
    if (!object.activeSelf()) {
        out << " (inactive)";
    }
    const char* separator = ": ";
    for (const auto& component : object.components()) {
        const Component& held = *component;
        out << separator << TypeName(typeid(held));
        if (!component->enabled) {
            out << " (disabled)";
        }
        separator = ", ";
    }
    out << '\n';
    for (const GameObject* child : object.children()) {
        DumpObject(out, *child, depth + 1);
    }
}

} // namespace

std::string SceneDump(const Scene& scene, const SceneBuild& build) {
    std::ostringstream out;
    out << "objects:\n";
    for (const GameObject* root : scene.roots()) {
        DumpObject(out, *root, 1);
    }
    out << "bindings:\n";
    // Bindings are recorded when queued, so they are listed even if Resolve() hasn't run yet.
    for (const SceneBuild::Binding& binding : build.bindings()) {
        out << "  " << binding.node << ": " << binding.value << " -> " << binding.owner << '\n';
    }
    return out.str();
}

} // namespace tessivane
