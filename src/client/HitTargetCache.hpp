#pragma once

// HitTargetCache: the pressable things of a scene between drawings (what
// SceneRenderer records as it draws), kept from one look to the next.
//
// It keeps the objects that hold pictures or controls, or have some below
// them, each with its transform as last placed and its placement. While the
// scene's pointer tree (Scene::pointerTreeVersion) stays the same, a look
// compares each kept transform with the object's own, places again only
// what moved (and everything below it; world-space objects always, as the
// camera may have moved) and looks at the pictures' flags; otherwise it
// walks the scene again. Objects with nothing for the pointer below them
// (floating values, texts) are not kept and cost nothing.

#include "client/SceneRenderer.hpp"
#include "engine/GameObject.hpp"
#include "engine/RectTransform.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace tessivane {

class Image;
class Scene;

class HitTargetCache {
public:
    // The pressable things of the scene as it stands, bottom first.
    const std::vector<SceneRenderer::HitTarget>& Collect(const Scene& scene);

private:
    struct Entry {
        GameObject* object = nullptr;
        int parent = -1;      // index of the parent's entry; -1: the canvas
        RectTransform layout; // the transform it was placed with
        GameObject::Placement placement;
        // Of a picture without a control, the first Image: its flags say
        // whether it catches the pointer.
        const Image* picture = nullptr;
        bool target = false;
        bool moved = false; // placed again in this look
    };

    void Rebuild(const Scene& scene);
    // Adds the object and what is below it; false (and nothing kept) when
    // nothing there is for the pointer.
    bool Add(GameObject& object, int parent, const GameObject::Placement& outer);
    // Places again what moved; true when a target or its rectangle changed.
    bool Refresh();
    void ListTargets();

    std::weak_ptr<const bool> m_scene; // Scene::identity of the scene kept
    std::uint64_t m_version = 0;
    std::vector<Entry> m_entries; // depth first, in sibling order
    std::vector<SceneRenderer::HitTarget> m_targets;
};

} // namespace tessivane
