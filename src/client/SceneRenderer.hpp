#pragma once

// SceneRenderer: draws a scene's UI model as the player sees it. Objects
// are drawn depth first in sibling order (later siblings on top); on each
// object its pictures, then its text, then its particles. Opacity is the
// product of the canvas groups above an element and the element's colour.
//
// While drawing it records where the pressable things are (HitTargets),
// so that input can find the topmost one under the finger (HitTargetCache
// finds them between drawings).

#include "client/CanvasView.hpp"
#include "client/DisplayList.hpp"
#include "client/DrawTarget.hpp"
#include "client/StringViewHash.hpp"
#include "client/TextureSource.hpp"
#include "engine/GameObject.hpp"
#include "engine/Rect.hpp"
#include "engine/TextAnchor.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessivane {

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

    SceneRenderer(DrawTarget& target, TextureSource& textures);

    void Draw(const Scene& scene, const CanvasView& view);
    // With incremental drawing the target keeps the last frame, and only
    // what changed since is drawn again (offscreen surfaces, a window
    // surface drawn in software). A target that does not keep it (a GPU
    // back buffer) is drawn whole, and only when something changed.
    void SetIncremental(bool incremental) noexcept {
        m_incremental = incremental;
        m_hasPrevious = false;
    }
    // The next drawing draws everything (the target lost its pixels).
    void Invalidate() noexcept { m_hasPrevious = false; }
    // The regions of the output the last Draw painted: none when the
    // picture did not change, the whole output when it drew everything.
    const std::vector<PixelBox>& painted() const noexcept { return m_painted; }

    // Pressable things of the last drawing, bottom first.
    const std::vector<HitTarget>& hitTargets() const noexcept { return m_hitTargets; }
    // It takes a press (a control) or hides what lies below it.
    static bool IsHitTarget(const GameObject& object);
    // Drawn darker, as a control held down.
    void SetPressed(const GameObject* object) noexcept { m_pressed = object; }
    // Drawn with a text cursor.
    void SetFocused(const GameObject* object) noexcept { m_focused = object; }

private:
    // `outer`: where the parent lies (each object is placed once per walk).
    void DrawObject(GameObject& object, float parentAlpha, const GameObject::Placement& outer);
    void DrawImage(const Image& image, const PixelRect& area, float alpha);
    void DrawSolid(const Image& image, const PixelRect& area, Rgba colour);
    void DrawGlyph(const Image& image, const PixelRect& area, Rgba colour, float rotation);
    void DrawFilled(const Image& image, PixelRect area, Rgba colour);
    void DrawRadial(const TextureRef* texture, const PixelRect& area, Rgba colour, float amount);
    void DrawBox(const PixelRect& area, Rgba colour, float radius);
    void DrawRawImage(const RawImage& raw, const PixelRect& area, float alpha);
    void DrawText(const Text& text, const PixelRect& area, float alpha, bool focused,
                  const Outline* outline = nullptr);
    // Draws a rendered text in `area` as its anchor places it.
    void PlaceText(const TextRequest& request, TextAnchor anchor, const PixelRect& area,
                   std::uint8_t alpha);
    void DrawInputField(const InputField& field, const PixelRect& area, float alpha, bool focused);
    void DrawParticles(const ParticleSystem& particles, float alpha);
    void RecordHitTarget(GameObject& object, const Rect& canvasRect);
    int BestFitSize(const Text& text, const PixelRect& area);

    DrawTarget& m_target;
    TextureSource& m_cache;
    const CanvasView* m_view = nullptr;
    CanvasView m_drawnView; // the placement of the last drawing
    std::vector<HitTarget> m_hitTargets;
    const GameObject* m_pressed = nullptr;
    const GameObject* m_focused = nullptr;
    // Best-fit font sizes by text and box, kept while the text is drawn.
    struct BestFit {
        int size = 0;
        std::uint64_t lastUsed = 0; // the frame it was last drawn in
    };
    static constexpr std::uint64_t kBestFitKeptFrames = 600;
    std::unordered_map<std::string, BestFit, StringViewHash, std::equal_to<>> m_bestFit;
    std::string m_bestFitKey; // the key being looked up
    DisplayList m_list;
    DisplayList m_previous;
    std::vector<PixelBox> m_painted;
    bool m_incremental = false;
    bool m_hasPrevious = false;
    std::uint64_t m_frames = 0;
};

} // namespace tessivane
