/*
 * Walks a scene's object tree once per frame and turns its components into SDL calls, each shape,
 * picture or text coming as a texture from one cache. Draw sets up the frame and stores the view,
 * which the other methods read through m_view, so they work only below a Draw call. DrawObject
 * passes opacity down the tree and hands each enabled component to the method for its type. Those
 * methods turn colours into bytes, skip what would not show, and tint the texture before copying
 * it. The frame counter drives the cursor blink and the emptying of the best-fit sizes.
 */
#include "frontend/SceneRenderer.hpp"

#include "engine/Button.hpp"
#include "engine/Camera.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/InputField.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/RawImage.hpp"
#include "engine/Scene.hpp"
#include "engine/Scrollbar.hpp"
#include "engine/Slider.hpp"
#include "engine/Text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tessivane {

namespace {

// Clamping comes first because the cast is only meaningful for 0 to 255. The product is rounded,
// not cut: 0.5 gives 127.5 and so 128.
std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Only the alpha is scaled, since blending multiplies the colour by it later. A colour alpha of
// 0.5 under a group alpha of 0.5 gives 0.25, which becomes 64.
SDL_Color ToSdl(const Color& colour, float alpha) {
    return {ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a * alpha)};
}

// Sprites with these names are shapes, not glyphs.
constexpr std::string_view kRoundedBox = "rounded";
constexpr std::string_view kDisc = "circle";

// The three centre anchors, and any value not listed, fall to the default.
TextRasterizer::Align HorizontalAlign(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
        return TextRasterizer::Align::Left;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return TextRasterizer::Align::Right;
    default:
        return TextRasterizer::Align::Center;
    }
}

// 0 top, 1 middle, 2 bottom.
int VerticalAlign(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
        return 0;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return 2;
    default:
        return 1;
    }
}

// The modulation stays on the texture after the copy, so a texture used for several elements must
// be tinted again before each one.
void SetTint(SDL_Texture* texture, SDL_Color colour) {
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
}

} // namespace

SceneRenderer::SceneRenderer(SDL_Renderer& renderer, FontLibrary& fonts)
    : m_renderer(renderer), m_cache(renderer, fonts) {}

// The view is kept by pointer and must live through the whole call. Old hit targets go first, as
// they hold raw object pointers from an earlier frame. Clearing covers the whole target, so parts
// outside the view's area take the background colour too, while the clip set afterwards keeps
// elements inside that area.
void SceneRenderer::Draw(const Scene& scene, const CanvasView& view) {
    m_view = &view;
    m_hitTargets.clear();
    SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&m_renderer, 18, 18, 24, 255);
    SDL_RenderClear(&m_renderer);
    const SDL_FRect& area = view.area();
    // The corner is cut to whole pixels and the size rounded up: a width of 300.2 gives 301.
    const SDL_Rect clip{static_cast<int>(area.x), static_cast<int>(area.y),
                        static_cast<int>(std::ceil(area.w)), static_cast<int>(std::ceil(area.h))};
    SDL_RenderSetClipRect(&m_renderer, &clip);
    for (GameObject* root : scene.roots()) {
        DrawObject(*root, 1.0f);
    }
    SDL_RenderSetClipRect(&m_renderer, nullptr);
    m_cache.EndFrame();
    // The sizes are keyed by text, so a changing text such as a counter adds an entry for each
    // value. Emptying the map every 600 drawings bounds its growth, at the cost of measuring the
    // visible texts again.
    if (++m_frames % 600 == 0) {
        m_bestFit.clear();
    }
}

// An inactive or destroyed object ends the walk here, so its children are neither drawn nor
// recorded. The object comes before its children, which puts them on top of it both in the picture
// and in the hit target list.
void SceneRenderer::DrawObject(GameObject& object, float parentAlpha) {
    if (!object.activeInHierarchy() || object.destroyed()) {
        return;
    }
    // Nested groups multiply: 0.5 inside 0.5 leaves the children 0.25. A disabled group changes
    // nothing.
    float alpha = parentAlpha;
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled) {
        alpha *= group->alpha;
    }
    const Rect canvasRect = object.CanvasRect();
    const SDL_FRect area = m_view->CanvasToPixel(canvasRect);
    if (alpha > 0.0f) {
        for (const auto& component : object.components()) {
            if (!component->enabled) {
                continue;
            }
            // Each component goes to the first type that matches, and in the order the object
            // holds its components. A new drawable type needs its own branch here.
            if (const auto* image = dynamic_cast<const Image*>(component.get())) {
                DrawImage(*image, area, alpha);
            } else if (const auto* raw = dynamic_cast<const RawImage*>(component.get())) {
                DrawRawImage(*raw, area, alpha);
            } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
                DrawText(*text, area, alpha, &object == m_focused);
            } else if (const auto* particles =
                           dynamic_cast<const ParticleSystem*>(component.get())) {
                DrawParticles(*particles, alpha);
            } else if (const auto* field = dynamic_cast<const InputField*>(component.get())) {
                DrawInputField(*field, area, alpha, &object == m_focused);
            }
        }
        // The shade lies over the object's own components but under its children, which are drawn
        // later and keep their full brightness.
        if (&object == m_pressed) {
            SDL_SetRenderDrawColor(&m_renderer, 0, 0, 0, 60);
            SDL_RenderFillRectF(&m_renderer, &area);
        }
    }
    // This stands outside the alpha test, so a fully transparent object can still take or block a
    // press. It must run before the children are visited, to keep the list ordered bottom first.
    RecordHitTarget(object, canvasRect);
    for (GameObject* child : object.children()) {
        DrawObject(*child, alpha);
    }
}

// An image without a control is recorded when it is enabled and a raycast target, so that it
// covers what lies below. The rectangle is in canvas units, not pixels, and an object gets one
// entry however many of the conditions it meets.
void SceneRenderer::RecordHitTarget(GameObject& object, const Rect& canvasRect) {
    const auto* image = object.GetComponent<Image>();
    const bool blocks = image != nullptr && image->enabled && image->raycastTarget;
    const bool pressable =
        object.GetComponent<Button>() != nullptr || object.GetComponent<Slider>() != nullptr ||
        object.GetComponent<Scrollbar>() != nullptr || object.GetComponent<InputField>() != nullptr;
    if (blocks || pressable) {
        m_hitTargets.push_back({&object, canvasRect});
    }
}

void SceneRenderer::DrawImage(const Image& image, const SDL_FRect& area, float alpha) {
    const SDL_Color colour = ToSdl(image.color, alpha);
    if (colour.a == 0) {
        return;
    }
    // The fill type is tested before the glyph because DrawFilled deals with images both with and
    // without one.
    if (image.type == Image::Type::Filled) {
        DrawFilled(image, area, colour);
        return;
    }
    if (image.sprite.glyph.empty()) {
        DrawSolid(image, area, colour);
        return;
    }
    DrawGlyph(image, area, colour, image.gameObject()->transform.rotationZ);
}

void SceneRenderer::DrawSolid(const Image& image, const SDL_FRect& area, SDL_Color colour) {
    if (image.sprite.name == kRoundedBox) {
        // The corner radius is 48 pixels at scale 1 but at most half of either side, so opposite
        // corners never overlap. A 200 by 60 box gets min(48, 100, 30), which is 30.
        DrawBox(area, colour, std::min({24.0f * m_view->scale() * 2.0f, area.w / 2, area.h / 2}));
        return;
    }
    if (image.sprite.name == kDisc) {
        if (const auto* disc = m_cache.Disc()) {
            SetTint(disc->texture.get(), colour);
            SDL_RenderCopyF(&m_renderer, disc->texture.get(), nullptr, &area);
        }
        return;
    }
    SDL_SetRenderDrawColor(&m_renderer, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRectF(&m_renderer, &area);
}

// Without the box texture, or with a radius below one pixel, a plain rectangle stands in. The
// radius must not exceed half the width or height, or the middle slices get a negative size and
// are left out.
void SceneRenderer::DrawBox(const SDL_FRect& area, SDL_Color colour, float radius) {
    const TextureCache::Entry* box = m_cache.RoundedBox();
    if (box == nullptr || radius < 1.0f) {
        SDL_SetRenderDrawColor(&m_renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRectF(&m_renderer, &area);
        return;
    }
    SetTint(box->texture.get(), colour);
    // Nine slices: corners keep their shape, edges and centre stretch.
    const int c = TextureCache::kBoxCorner;
    const int mid = box->width - 2 * c;
    // The same source offsets serve columns and rows, so the box texture has to be square. On the
    // target, a box 100 wide with radius 20 has columns starting at 0, 20 and 80, with widths 20,
    // 60 and 20.
    const std::array<int, 3> srcX{0, c, c + mid};
    const std::array<int, 3> srcW{c, mid, c};
    const std::array<float, 3> dstX{area.x, area.x + radius, area.x + area.w - radius};
    const std::array<float, 3> dstW{radius, area.w - 2 * radius, radius};
    const std::array<float, 3> dstY{area.y, area.y + radius, area.y + area.h - radius};
    const std::array<float, 3> dstH{radius, area.h - 2 * radius, radius};
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t col = 0; col < 3; ++col) {
            const SDL_Rect src{srcX[col], srcX[row], srcW[col], srcW[row]};
            const SDL_FRect dst{dstX[col], dstY[row], dstW[col], dstH[row]};
            // Slices thinner than half a pixel would draw as stray lines.
            if (dst.w >= 0.5f && dst.h >= 0.5f) {
                SDL_RenderCopyF(&m_renderer, box->texture.get(), &src, &dst);
            }
        }
    }
}

void SceneRenderer::DrawGlyph(const Image& image, const SDL_FRect& area, SDL_Color colour,
                              float rotation) {
    const TextureCache::Entry* glyph = m_cache.Glyph(image.sprite.glyph);
    if (glyph == nullptr) {
        return;
    }
    // Pictures keep their shape, centred in the rectangle.
    const float fit = std::min(area.w / static_cast<float>(glyph->width),
                               area.h / static_cast<float>(glyph->height));
    // A 100 by 50 picture in a 200 by 200 area has a fit of min(2, 4), so it is drawn 200 by 100
    // and starts 50 pixels below the top.
    const float w = static_cast<float>(glyph->width) * fit;
    const float h = static_cast<float>(glyph->height) * fit;
    const SDL_FRect dst{area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
    SetTint(glyph->texture.get(), colour);
    // SDL turns clockwise for positive angles. The minus sign makes a positive rotation turn
    // counterclockwise, about the centre of the picture.
    SDL_RenderCopyExF(&m_renderer, glyph->texture.get(), nullptr, &dst, -rotation, nullptr,
                      SDL_FLIP_NONE);
}

// The area is taken by value because it is trimmed here. Area and source are cut by the same
// share, so the picture is uncovered bit by bit instead of being squeezed.
void SceneRenderer::DrawFilled(const Image& image, SDL_FRect area, SDL_Color colour) {
    const float amount = image.fillAmount();
    if (amount <= 0.0f) {
        return;
    }
    const TextureCache::Entry* glyph =
        image.sprite.glyph.empty() ? nullptr : m_cache.Glyph(image.sprite.glyph);
    if (image.fillMethod == Image::FillMethod::Radial360) {
        DrawRadial(glyph, area, colour, amount);
        return;
    }
    SDL_Rect source{0, 0, glyph ? glyph->width : 0, glyph ? glyph->height : 0};
    // At amount 0.25, an area 200 wide shrinks to 50 and a glyph 100 wide to its left 25 columns.
    if (image.fillMethod == Image::FillMethod::Horizontal) {
        area.w *= amount;
        source.w = static_cast<int>(static_cast<float>(source.w) * amount);
    } else {
        // Every other method fills from the bottom up. At 0.25, an area 200 high loses its top 150
        // pixels, and a glyph 100 high its top 75 rows.
        const float cut = area.h * (1.0f - amount);
        area.y += cut;
        area.h -= cut;
        const int sourceCut = static_cast<int>(static_cast<float>(source.h) * (1.0f - amount));
        source.y += sourceCut;
        source.h -= sourceCut;
    }
    if (glyph == nullptr) {
        if (image.sprite.name == kRoundedBox) {
            // The radius follows the trimmed area, so a short bar keeps round ends: 200 by 20 at
            // amount 0.05 is 10 wide, with radius 5.
            DrawBox(area, colour, std::min({area.h / 2, area.w / 2}));
            return;
        }
        SDL_SetRenderDrawColor(&m_renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRectF(&m_renderer, &area);
        return;
    }
    SetTint(glyph->texture.get(), colour);
    SDL_RenderCopyF(&m_renderer, glyph->texture.get(), &source, &area);
}

void SceneRenderer::DrawRadial(const TextureCache::Entry* texture, const SDL_FRect& area,
                               SDL_Color colour, float amount) {
    // A fan from the centre, clockwise from the top, over `amount` of a turn.
    constexpr int kSegments = 48;
    // The number of triangles grows with the amount, so each spans at most 7.5 degrees: a quarter
    // turn takes 12. The lower bound of 1 covers tiny amounts.
    const int segments = std::max(1, static_cast<int>(std::ceil(kSegments * amount)));
    const SDL_FPoint centre{area.x + area.w / 2, area.y + area.h / 2};
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(static_cast<std::size_t>(segments) * 3);
    // Sine for x and negated cosine for y start the turn at the top: fraction 0 gives (0, -0.5),
    // and 0.25 gives (0.5, 0), the right edge. The halved values reach from the centre to the edge
    // both in the area and in texture coordinates, so the fan is an ellipse touching the area's
    // sides.
    auto point = [&](float fraction) {
        const float angle = 2.0f * std::numbers::pi_v<float> * fraction;
        const float dx = std::sin(angle) / 2.0f;
        const float dy = -std::cos(angle) / 2.0f;
        return SDL_Vertex{
            {centre.x + dx * area.w, centre.y + dy * area.h}, colour, {0.5f + dx, 0.5f + dy}};
    };
    const SDL_Vertex middle{centre, colour, {0.5f, 0.5f}};
    for (int i = 0; i < segments; ++i) {
        const float from = amount * static_cast<float>(i) / static_cast<float>(segments);
        const float to = amount * static_cast<float>(i + 1) / static_cast<float>(segments);
        vertices.push_back(middle);
        vertices.push_back(point(from));
        vertices.push_back(point(to));
    }
    SDL_Texture* sdlTexture = texture ? texture->texture.get() : nullptr;
    // The vertices already carry the tint. Modulation left on the texture by an earlier SetTint is
    // made neutral so that it does not colour the fan as well.
    if (sdlTexture != nullptr) {
        SDL_SetTextureColorMod(sdlTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(sdlTexture, 255);
    }
    SDL_RenderGeometry(&m_renderer, sdlTexture, vertices.data(), static_cast<int>(vertices.size()),
                       nullptr, 0);
}

void SceneRenderer::DrawRawImage(const RawImage& raw, const SDL_FRect& area, float alpha) {
    const SDL_Color colour = ToSdl(raw.color, alpha);
    const TextureCache::Entry* pattern = m_cache.Pattern(raw.texture);
    // A window without width or height would cause a division by zero below, and steps that never
    // move the loops forward.
    if (colour.a == 0 || pattern == nullptr || raw.uvRect.width <= 0 || raw.uvRect.height <= 0) {
        return;
    }
    SetTint(pattern->texture.get(), colour);
    // The texture repeats; uvRect picks the window onto it (x, y scroll it).
    const float tileW = area.w / raw.uvRect.width;
    const float tileH = area.h / raw.uvRect.height;
    // Only the fraction of the offset matters, since the pattern repeats. With x 1.25 and width 2
    // on an area 200 wide, tiles are 100 wide and the first starts 25 pixels left of the area.
    // Using floor keeps the fraction positive for negative offsets: -0.25 gives 0.75.
    const float startX = area.x - (raw.uvRect.x - std::floor(raw.uvRect.x)) * tileW;
    const float startY = area.y - (raw.uvRect.y - std::floor(raw.uvRect.y)) * tileH;
    SDL_Rect previous;
    SDL_RenderGetClipRect(&m_renderer, &previous);
    const SDL_Rect clip{static_cast<int>(area.x), static_cast<int>(area.y),
                        static_cast<int>(std::ceil(area.w)), static_cast<int>(std::ceil(area.h))};
    SDL_Rect bounded;
    // Outer tiles stick out of the area and need a clip of their own. It is intersected with the
    // current one so the pattern cannot leave the canvas, and the previous clip is put back after
    // the loops.
    if (SDL_IntersectRect(&clip, &previous, &bounded) == SDL_FALSE) {
        return;
    }
    SDL_RenderSetClipRect(&m_renderer, &bounded);
    for (float y = startY; y < area.y + area.h; y += tileH) {
        for (float x = startX; x < area.x + area.w; x += tileW) {
            // Tiles overlap by half a pixel so that rounding leaves no gaps between them.
            const SDL_FRect tile{x, y, tileW + 0.5f, tileH + 0.5f};
            SDL_RenderCopyF(&m_renderer, pattern->texture.get(), nullptr, &tile);
        }
    }
    SDL_RenderSetClipRect(&m_renderer, &previous);
}

// Finds the largest pixel size whose wrapped text fits the area, by binary search between the
// scaled limits. If nothing larger fits, the lower limit is returned without a check, so the text
// may still overflow.
int SceneRenderer::BestFitSize(const Text& text, const SDL_FRect& area) {
    const float scale = m_view->scale();
    // The text comes last, so a separator inside it cannot make two keys look alike.
    std::string key = std::to_string(static_cast<int>(area.w)) + "x" +
                      std::to_string(static_cast<int>(area.h)) + "|" +
                      std::to_string(text.resizeTextMinSize) + "-" +
                      std::to_string(text.resizeTextMaxSize) + "|" + text.text;
    if (auto found = m_bestFit.find(key); found != m_bestFit.end()) {
        return found->second;
    }
    int low = std::max(1, static_cast<int>(static_cast<float>(text.resizeTextMinSize) * scale));
    int high = std::max(low, static_cast<int>(static_cast<float>(text.resizeTextMaxSize) * scale));
    while (low < high) {
        // Rounding up keeps the search moving: with 20 and 21 left, rounding down would try 20
        // again without end. From 10 to 13 it tries 12; if that fits it tries 13, and if that does
        // not, 12 is the result.
        const int middle = (low + high + 1) / 2;
        TextRasterizer::Request request{
            text.text, middle, text.bold, static_cast<int>(area.w), {255, 255, 255, 255}};
        const SDL_Point size = m_cache.MeasureText(request);
        if (static_cast<float>(size.x) <= area.w + 1 && static_cast<float>(size.y) <= area.h + 1) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    m_bestFit.emplace(std::move(key), low);
    return low;
}

void SceneRenderer::DrawText(const Text& text, const SDL_FRect& area, float alpha, bool focused) {
    const SDL_Color colour = ToSdl(text.color, alpha);
    // An empty text is skipped unless it has the focus, when the cursor still has to be drawn.
    if (colour.a == 0 || (text.text.empty() && !focused)) {
        return;
    }
    const int pixelSize =
        text.bestFit ? BestFitSize(text, area)
                     : std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) *
                                                                m_view->scale())));
    std::string shown = text.text;
    // The cursor shows for 30 drawings and is hidden for the next 30. It is added after the size
    // is chosen, so a best-fit text does not change size as it blinks.
    if (focused && (m_frames / 30) % 2 == 0) {
        shown += "|";
    }
    // The text is requested opaque and its alpha applied to the finished texture, so a fading text
    // keeps the same request from frame to frame.
    TextRasterizer::Request request{shown,
                                    pixelSize,
                                    text.bold,
                                    std::max(1, static_cast<int>(area.w)),
                                    {colour.r, colour.g, colour.b, 255},
                                    HorizontalAlign(text.alignment)};
    const TextureCache::Entry* rendered = m_cache.Text(request);
    if (rendered == nullptr) {
        return;
    }
    const auto w = static_cast<float>(rendered->width);
    const auto h = static_cast<float>(rendered->height);
    float x = area.x + (area.w - w) / 2;
    if (request.align == TextRasterizer::Align::Left) {
        x = area.x;
    } else if (request.align == TextRasterizer::Align::Right) {
        x = area.x + area.w - w;
    }
    const int vertical = VerticalAlign(text.alignment);
    const float y =
        vertical == 0 ? area.y : (vertical == 2 ? area.y + area.h - h : area.y + (area.h - h) / 2);
    // Whole pixel positions with the texture's own size copy it one to one, which keeps the
    // letters sharp.
    const SDL_FRect dst{std::round(x), std::round(y), w, h};
    SDL_SetTextureAlphaMod(rendered->texture.get(), colour.a);
    SDL_RenderCopyF(&m_renderer, rendered->texture.get(), nullptr, &dst);
}

void SceneRenderer::DrawInputField(const InputField& field, const SDL_FRect& area, float alpha,
                                   bool focused) {
    // A field shows its text, or its placeholder in grey, inside a margin.
    Text shown;
    const bool empty = field.text().empty();
    shown.text = empty ? field.placeholder : field.text();
    shown.color = empty ? Color(0.55f, 0.55f, 0.6f, 1.0f) : Color(0.1f, 0.1f, 0.15f, 1.0f);
    shown.fontSize = 44;
    shown.alignment = TextAnchor::MiddleLeft;
    const float margin = 24.0f * m_view->scale();
    const SDL_FRect inner{area.x + margin, area.y, std::max(1.0f, area.w - 2 * margin), area.h};
    // The placeholder is drawn first without a cursor. With the text then cleared, the second call
    // draws only the cursor, at the left margin instead of after the placeholder.
    if (empty && focused) {
        DrawText(shown, inner, alpha, false);
        shown.text.clear();
    }
    DrawText(shown, inner, alpha, focused);
}

// Particles are placed through the main camera, from world to canvas to pixels, so the rectangle
// of their object plays no part.
void SceneRenderer::DrawParticles(const ParticleSystem& particles, float alpha) {
    const Camera* camera = Camera::main();
    if (camera == nullptr || particles.particles().empty()) {
        return;
    }
    const TextureCache::Entry* picture =
        particles.sprite.glyph.empty() ? m_cache.Disc() : m_cache.Glyph(particles.sprite.glyph);
    if (picture == nullptr) {
        return;
    }
    const float unit = camera->canvasUnitsPerWorldUnit();
    for (const Particle& particle : particles.particles()) {
        // Particles fade evenly with age: 0.5 of a lifetime of 2 leaves 0.75. A lifetime of zero
        // counts as faded out, which avoids the division, and the clamp covers an age beyond the
        // lifetime.
        const float fade = particle.lifetime > 0 ? 1.0f - particle.age / particle.lifetime : 0.0f;
        const SDL_Color colour = ToSdl(particle.color, alpha * std::clamp(fade, 0.0f, 1.0f));
        const Vector2 centre = camera->WorldToCanvas(particle.position);
        const float size = particle.size * unit;
        const SDL_FRect dst =
            m_view->CanvasToPixel(Rect{centre.x - size / 2, centre.y - size / 2, size, size});
        SetTint(picture->texture.get(), colour);
        SDL_RenderCopyF(&m_renderer, picture->texture.get(), nullptr, &dst);
    }
}

} // namespace tessivane
