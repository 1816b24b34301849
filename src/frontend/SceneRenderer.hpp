#pragma once

// SceneRenderer: draws a scene's UI model as the player sees it. Objects
// are drawn depth first in sibling order (later siblings on top); on each
// object its pictures, then its text, then its particles. Opacity is the
// product of the canvas groups above an element and the element's colour.
//
// While drawing it records where the pressable things are (HitTargets),
// so that input can find the topmost one under the finger.

#include "engine/Rect.hpp"
#include "engine/TextAnchor.hpp"
#include "frontend/CanvasView.hpp"
#include "frontend/DisplayList.hpp"
#include "frontend/TextureCache.hpp"

#include <unordered_map>
#include <vector>

namespace tessivane {

class GameObject;
class Image;
class InputField;
class Outline;
class ParticleSystem;
class RawImage;
class Scene;
class Text;

class SceneRenderer {
public:
    struct HitTarget {
        GameObject* object = nullptr;
        Rect canvasRect;
    };

    SceneRenderer(SDL_Renderer& renderer, FontLibrary& fonts);

    void Draw(const Scene& scene, const CanvasView& view);
    // With incremental drawing the target keeps the last frame, and only
    // what changed since is drawn again (offscreen surfaces). A window's
    // back buffer is not kept between frames, so it draws everything.
    void SetIncremental(bool incremental) noexcept {
        m_incremental = incremental;
        m_hasPrevious = false;
    }

    // Finds the pressable things of the scene without drawing it.
    void CollectHitTargets(const Scene& scene);
    // Pressable things of the last drawing or collection, bottom first.
    const std::vector<HitTarget>& hitTargets() const noexcept { return m_hitTargets; }
    // Drawn darker, as a control held down.
    void SetPressed(const GameObject* object) noexcept { m_pressed = object; }
    // Drawn with a text cursor.
    void SetFocused(const GameObject* object) noexcept { m_focused = object; }

private:
    void DrawObject(GameObject& object, float parentAlpha);
    void DrawImage(const Image& image, const SDL_FRect& area, float alpha);
    void DrawSolid(const Image& image, const SDL_FRect& area, SDL_Color colour);
    void DrawGlyph(const Image& image, const SDL_FRect& area, SDL_Color colour, float rotation);
    void DrawFilled(const Image& image, SDL_FRect area, SDL_Color colour);
    void DrawRadial(const TextureCache::Entry* texture, const SDL_FRect& area, SDL_Color colour,
                    float amount);
    void DrawBox(const SDL_FRect& area, SDL_Color colour, float radius);
    void DrawRawImage(const RawImage& raw, const SDL_FRect& area, float alpha);
    void DrawText(const Text& text, const SDL_FRect& area, float alpha, bool focused,
                  const Outline* outline = nullptr);
    // Draws a rendered text in `area` as its anchor places it.
    void PlaceText(const TextRasterizer::Request& request, TextAnchor anchor, const SDL_FRect& area,
                   std::uint8_t alpha);
    void DrawInputField(const InputField& field, const SDL_FRect& area, float alpha, bool focused);
    void DrawParticles(const ParticleSystem& particles, float alpha);
    // It takes a press (a control) or hides what lies below it.
    static bool IsHitTarget(const GameObject& object);
    void RecordHitTarget(GameObject& object, const Rect& canvasRect);
    void CollectHitTargets(GameObject& object);
    void Repaint(const SDL_Rect& region);
    int BestFitSize(const Text& text, const SDL_FRect& area);

    SDL_Renderer& m_renderer;
    TextureCache m_cache;
    const CanvasView* m_view = nullptr;
    std::vector<HitTarget> m_hitTargets;
    const GameObject* m_pressed = nullptr;
    const GameObject* m_focused = nullptr;
    std::unordered_map<std::string, int> m_bestFit;
    DisplayList m_list;
    DisplayList m_previous;
    bool m_incremental = false;
    bool m_hasPrevious = false;
    std::uint64_t m_frames = 0;
};

} // namespace tessivane
