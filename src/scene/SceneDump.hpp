#pragma once

// SceneDump: the built scene as text — every object in sibling order with
// its active flag and its components (a disabled one marked), then every
// binding the build wrote (node, what it handed over, whose field took it).
// Two builds that wire the same scene give the same text, so a change to
// the wiring shows as a difference of exactly the bindings it changed.

#include <string>

namespace tessivane {

class Scene;
class SceneBuild;

std::string SceneDump(const Scene& scene, const SceneBuild& build);

} // namespace tessivane
