/*
 * Produces the pointer targets of a scene from a flat list of entries, redoing only what has
 * changed. Another scene or pointer tree version rebuilds the entries from the roots; otherwise
 * Refresh updates them in place, and the target list is rewritten only when it reports a change.
 * Entries are stored depth first, so a parent comes before its children and its new placement is
 * ready when theirs are worked out. The returned list belongs to the cache and is overwritten by
 * later calls.
 */
#include "client/HitTargetCache.hpp"

#include "engine/Image.hpp"
#include "engine/Scene.hpp"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace tessivane {

namespace {

// Transforms are kept and compared byte for byte: a placement is a function
// of those bytes, and a field added to the transform is compared with the
// rest. (Padding that differs only costs a placement.)
static_assert(std::is_trivially_copyable_v<RectTransform>);

void Keep(RectTransform& kept, const RectTransform& now) {
    std::memcpy(&kept, &now, sizeof(RectTransform));
}

bool Same(const RectTransform& kept, const RectTransform& now) {
    // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison): padding only costs a placement
    return std::memcmp(&kept, &now, sizeof(RectTransform)) == 0;
}

} // namespace

const std::vector<SceneRenderer::HitTarget>& HitTargetCache::Collect(const Scene& scene) {
    // A weak pointer whose identity is gone locks to null, so entries of a destroyed scene are not
    // matched with a live one.
    if (m_scene.lock() != scene.identity() || m_version != scene.pointerTreeVersion()) {
        Rebuild(scene);
    } else if (Refresh()) {
        ListTargets();
    }
    return m_targets;
}

void HitTargetCache::Rebuild(const Scene& scene) {
    m_scene = scene.identity();
    m_version = scene.pointerTreeVersion();
    m_entries.clear();
    for (GameObject* root : scene.roots()) {
        Add(*root, -1, GameObject::CanvasPlacement());
    }
    ListTargets();
}

// The walk of SceneRenderer::DrawObject, recording what it records.
bool HitTargetCache::Add(GameObject& object, int parent, const GameObject::Placement& outer) {
    if (!object.activeInHierarchy() || object.destroyed()) {
        return false;
    }
    // The index is taken before the children are added: they store it as their parent, and it
    // marks where to cut the list if nothing is kept.
    const auto index = static_cast<int>(m_entries.size());
    Entry entry;
    entry.object = &object;
    entry.parent = parent;
    Keep(entry.layout, object.transform);
    entry.placement = object.PlacementIn(outer);
    const auto& components = object.components();
    const bool control = std::any_of(components.begin(), components.end(), [](const auto& c) {
        return c->pointerRole() == Component::PointerRole::Control;
    });
    const auto picture = std::find_if(components.begin(), components.end(), [](const auto& c) {
        return c->pointerRole() == Component::PointerRole::Picture;
    });
    // With a control present the picture stays null, so Refresh leaves the target flag as it was
    // set here.
    if (!control && picture != components.end()) {
        entry.picture = static_cast<const Image*>(picture->get());
    }
    entry.target = SceneRenderer::IsHitTarget(object);
    m_entries.push_back(entry);
    // Each object is placed once, from its parent's placement (copied: the
    // entries may move as children are added).
    const GameObject::Placement placement = m_entries.back().placement;
    bool kept = control || picture != components.end();
    for (GameObject* child : object.children()) {
        // Add stands first in the expression because a true value on the left would skip the
        // remaining siblings.
        kept = Add(*child, index, placement) || kept;
    }
    if (!kept) {
        // Children that kept nothing have already removed their own entries, so this cut drops
        // just the object itself.
        m_entries.resize(static_cast<std::size_t>(index));
    }
    return kept;
}

bool HitTargetCache::Refresh() {
    bool changed = false;
    for (Entry& entry : m_entries) {
        const Entry* parent =
            entry.parent < 0 ? nullptr : &m_entries[static_cast<std::size_t>(entry.parent)];
        const RectTransform& now = entry.object->transform;
        entry.moved = false;
        // A moved parent forces its children to be placed again even when their own transforms are
        // unchanged.
        if ((parent != nullptr && parent->moved) || now.worldSpace || !Same(entry.layout, now)) {
            Keep(entry.layout, now);
            const GameObject::Placement placement = entry.object->PlacementIn(
                parent != nullptr ? parent->placement : GameObject::CanvasPlacement());
            // Only a different placement counts as moved, so a changed transform that gives the
            // same placement does not spread to the children.
            entry.moved = !(placement == entry.placement);
            entry.placement = placement;
            changed = changed || (entry.moved && entry.target);
        }
        if (entry.picture != nullptr) {
            const bool target = entry.picture->enabled && entry.picture->raycastTarget;
            // Flags are checked even when nothing moved: switching raycastTarget off must take the
            // picture out of the list.
            changed = changed || target != entry.target;
            entry.target = target;
        }
    }
    return changed;
}

void HitTargetCache::ListTargets() {
    m_targets.clear();
    for (const Entry& entry : m_entries) {
        if (entry.target) {
            m_targets.push_back({entry.object, entry.placement.CanvasRect()});
        }
    }
}

} // namespace tessivane
