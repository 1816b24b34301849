#include "client/SceneRenderer.hpp"

#include "engine/Button.hpp"
#include "engine/Camera.hpp"
#include "engine/CanvasGroup.hpp"
#include "engine/GameObject.hpp"
#include "engine/Image.hpp"
#include "engine/InputField.hpp"
#include "engine/Outline.hpp"
#include "engine/ParticleSystem.hpp"
#include "engine/RawImage.hpp"
#include "engine/Scene.hpp"
#include "engine/Text.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <typeinfo>

namespace tessivane {

namespace {

constexpr float kDisabledButtonAlpha = 0.45f;

std::uint8_t ToByte(float value) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

Rgba ToRgba(const Color& colour, float alpha) {
    return {ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a * alpha)};
}

// Sprites with these names are shapes, not glyphs.
constexpr std::string_view kRoundedBox = "rounded";
constexpr std::string_view kDisc = "circle";

TextAlign HorizontalAlign(TextAnchor anchor) {
    switch (anchor) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
        return TextAlign::Left;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return TextAlign::Right;
    default:
        return TextAlign::Center;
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

// Where a cut of `text` near `at` falls without splitting a character.
std::size_t CharacterBoundary(const std::string& text, std::size_t at) {
    at = std::min(at, text.size());
    while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0U) == 0x80U) {
        --at;
    }
    return at;
}

// A field's text as shown. A long one (a save text runs to thousands of
// characters with no space) is cut: a read-only field shows its start,
// broken into pieces its box can wrap; an edited field its end, where the
// typing goes on, as much as fits on its line.
std::string Elided(const std::string& text, bool readOnly, std::size_t lineCharacters,
                   std::size_t lines) {
    // Pieces of half a line wrap into at least two a line; the last one may
    // be cut short for the ellipsis.
    const std::size_t kShown = std::max<std::size_t>(1, lines) * lineCharacters * 3 / 4;
    if (!readOnly) {
        if (text.size() <= lineCharacters) {
            return text;
        }
        const std::size_t keep = lineCharacters > 1 ? lineCharacters - 1 : 1;
        return "…" + text.substr(CharacterBoundary(text, text.size() - keep));
    }
    const bool cut = text.size() > kShown;
    const std::string part = text.substr(0, CharacterBoundary(text, kShown));
    std::string broken;
    const std::size_t piece = std::max<std::size_t>(8, lineCharacters / 2);
    for (std::size_t i = 0; i < part.size();) {
        const std::size_t next = std::max(i + 1, CharacterBoundary(part, i + piece));
        broken += part.substr(i, next - i);
        broken += ' ';
        i = next;
    }
    return cut ? broken + "…" : broken;
}

// Whole pixels a picture drawn in `area` may touch, turned any way: the
// square around the circle through its corners, and a pixel of margin.
PixelBox Reach(const PixelRect& area) {
    const float half = std::hypot(area.w, area.h) / 2.0f + 2.0f;
    const float cx = area.x + area.w / 2.0f;
    const float cy = area.y + area.h / 2.0f;
    return {static_cast<int>(std::floor(cx - half)), static_cast<int>(std::floor(cy - half)),
            static_cast<int>(std::ceil(2.0f * half)) + 1,
            static_cast<int>(std::ceil(2.0f * half)) + 1};
}

// A text wraps at its box's width, so only a word longer than that, or
// more lines than fit, leave the box: one whose box, grown by its own size
// each way, misses `visible` is not drawn there.
bool TextMayShow(const PixelRect& area, const PixelBox& visible) {
    const PixelRect grown{area.x - area.w, area.y - area.h, area.w * 3.0f, area.h * 3.0f};
    return Reach(grown).Touches(visible);
}

// The rectangle on whole pixels, at least one each way.
PixelRect Snapped(const PixelRect& area) {
    const float x = std::round(area.x);
    const float y = std::round(area.y);
    return {x, y, std::max(1.0f, std::round(area.x + area.w) - x),
            std::max(1.0f, std::round(area.y + area.h) - y)};
}

} // namespace

SceneRenderer::SceneRenderer(DrawTarget& target, TextureSource& textures)
    : m_target(target), m_cache(textures) {}

void SceneRenderer::Draw(const Scene& scene, const CanvasView& view) {
    // The view is compared with the one last drawn by value: its owner may
    // change it in place.
    const bool sameView = m_drawnView.scale() == view.scale() &&
                          m_drawnView.area() == view.area() &&
                          m_drawnView.output() == view.output();
    m_drawnView = view;
    m_view = &view;
    m_hitTargets.clear();
    const PixelRect& area = view.area();
    const PixelBox canvas{static_cast<int>(area.x), static_cast<int>(area.y),
                          static_cast<int>(std::ceil(area.w)), static_cast<int>(std::ceil(area.h))};
    // Only the canvas is ever painted: what lies outside it (the floors
    // beside the one shown, ...) is not kept.
    m_list.Clear(canvas);
    for (GameObject* root : scene.roots()) {
        DrawObject(*root, 1.0f, GameObject::CanvasPlacement());
    }
    m_painted.clear();
    const bool kept = m_hasPrevious && sameView;
    std::vector<PixelBox> damage;
    if (kept) {
        damage = m_list.DamageSince(m_previous);
    }
    if (kept && m_incremental) {
        for (const PixelBox& region : damage) {
            const PixelBox bounded = region.Intersection(canvas);
            if (!bounded.empty()) {
                m_target.Repaint(m_list, bounded);
                m_painted.push_back(bounded);
            }
        }
    } else if (!kept || !damage.empty()) {
        // Around the canvas: the camera's clear colour (the colour scheme's background).
        const Color clear = Camera::main() != nullptr ? Camera::main()->backgroundColor
                                                      : Color(0.07f, 0.07f, 0.094f, 1.0f);
        m_target.Clear(Rgba{ToByte(clear.r), ToByte(clear.g), ToByte(clear.b), 255});
        m_target.Repaint(m_list, canvas);
        m_painted.push_back(view.output());
    }
    std::swap(m_list, m_previous);
    m_hasPrevious = true;
    m_cache.EndFrame();
    if (++m_frames % kBestFitKeptFrames == 0) {
        // Sizes of texts no longer shown go; the ones still drawn stay.
        std::erase_if(m_bestFit, [this](const auto& entry) {
            return m_frames - entry.second.lastUsed > kBestFitKeptFrames;
        });
    }
}

void SceneRenderer::DrawObject(GameObject& object, float parentAlpha,
                               const GameObject::Placement& outer) {
    if (!object.activeInHierarchy() || object.destroyed()) {
        return;
    }
    float alpha = parentAlpha;
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled) {
        alpha *= group->alpha;
    }
    // A button that cannot be pressed now looks it (the claim before a floor is done, ...).
    if (const auto* button = object.GetComponent<Button>(); button && !button->interactable) {
        alpha *= kDisabledButtonAlpha;
    }
    const GameObject::Placement placement = object.PlacementIn(outer);
    const Rect canvasRect = placement.CanvasRect();
    const PixelRect area = m_view->CanvasToPixel(canvasRect);
    if (alpha > 0.0f) {
        // Pictures lie in their box (a turned one in the circle through its
        // corners): one wholly off the canvas is never painted, nor recorded.
        const bool pictureShown = Reach(area).Touches(m_list.visible());
        for (const auto& component : object.components()) {
            if (!component->enabled) {
                continue;
            }
            // The drawn component types are final: the exact type says what it is.
            const Component* c = component.get();
            const std::type_info& type = typeid(*c);
            if (type == typeid(Image)) {
                if (pictureShown) {
                    DrawImage(*static_cast<const Image*>(c), area, alpha);
                }
            } else if (type == typeid(RawImage)) {
                if (pictureShown) {
                    DrawRawImage(*static_cast<const RawImage*>(c), area, alpha);
                }
            } else if (type == typeid(Text)) {
                if (!TextMayShow(area, m_list.visible())) {
                    continue;
                }
                DrawText(*static_cast<const Text*>(c), area, alpha, &object == m_focused,
                         object.GetComponent<Outline>());
            } else if (type == typeid(ParticleSystem)) {
                DrawParticles(*static_cast<const ParticleSystem*>(c), alpha);
            } else if (type == typeid(InputField)) {
                DrawInputField(*static_cast<const InputField*>(c), area, alpha,
                               &object == m_focused);
            }
        }
        if (&object == m_pressed) {
            m_list.Fill(area, Rgba{0, 0, 0, 60});
        }
    }
    RecordHitTarget(object, canvasRect);
    for (GameObject* child : object.children()) {
        DrawObject(*child, alpha, placement);
    }
}

bool SceneRenderer::IsHitTarget(const GameObject& object) {
    // The first Image blocks what lies below when it takes rays, any control
    // takes a press.
    const Image* image = nullptr;
    for (const auto& component : object.components()) {
        switch (component->pointerRole()) {
        case Component::PointerRole::Control:
            return true;
        case Component::PointerRole::Picture:
            if (image == nullptr) {
                image = static_cast<const Image*>(component.get());
            }
            break;
        case Component::PointerRole::None:
            break;
        }
    }
    return image != nullptr && image->enabled && image->raycastTarget;
}

void SceneRenderer::RecordHitTarget(GameObject& object, const Rect& canvasRect) {
    if (IsHitTarget(object)) {
        m_hitTargets.push_back({&object, canvasRect});
    }
}

void SceneRenderer::DrawImage(const Image& image, const PixelRect& area, float alpha) {
    const Rgba colour = ToRgba(image.color, alpha);
    if (colour.a == 0) {
        return;
    }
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

void SceneRenderer::DrawSolid(const Image& image, const PixelRect& area, Rgba colour) {
    if (image.sprite.name == kRoundedBox) {
        DrawBox(area, colour, std::min({24.0f * m_view->scale() * 2.0f, area.w / 2, area.h / 2}));
        return;
    }
    if (image.sprite.name == kDisc) {
        const PixelRect snapped = Snapped(area);
        if (const auto* disc =
                m_cache.Disc(static_cast<int>(snapped.w), static_cast<int>(snapped.h))) {
            m_list.Copy(disc->id, nullptr, snapped, colour);
        }
        return;
    }
    m_list.Fill(area, colour);
}

void SceneRenderer::DrawBox(const PixelRect& area, Rgba colour, float radius) {
    const TextureRef* box = m_cache.RoundedBox();
    if (box == nullptr || radius < 1.0f) {
        m_list.Fill(area, colour);
        return;
    }
    // Corners from the rounded texture, the rest as plain fills (much
    // cheaper than stretched copies). Edges snap to whole pixels so that
    // the pieces tile without gaps or double-blended seams.
    const float x0 = std::round(area.x);
    const float x3 = std::round(area.x + area.w);
    const float y0 = std::round(area.y);
    const float y3 = std::round(area.y + area.h);
    const float r = std::max(1.0f, std::round(std::min({radius, (x3 - x0) / 2, (y3 - y0) / 2})));
    const float x1 = x0 + r;
    const float x2 = x3 - r;
    const float y1 = y0 + r;
    const float y2 = y3 - r;
    const int c = TextureSource::kBoxCorner;
    const int far = box->width - c;
    const std::array<PixelBox, 4> sources{PixelBox{0, 0, c, c}, PixelBox{far, 0, c, c},
                                          PixelBox{0, far, c, c}, PixelBox{far, far, c, c}};
    const std::array<PixelRect, 4> corners{PixelRect{x0, y0, r, r}, PixelRect{x2, y0, r, r},
                                           PixelRect{x0, y2, r, r}, PixelRect{x2, y2, r, r}};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        m_list.Copy(box->id, &sources[i], corners[i], colour);
    }
    if (x2 > x1) {
        m_list.Fill(PixelRect{x1, y0, x2 - x1, r}, colour);
        m_list.Fill(PixelRect{x1, y2, x2 - x1, r}, colour);
    }
    if (y2 > y1) {
        m_list.Fill(PixelRect{x0, y1, x3 - x0, y2 - y1}, colour);
    }
}

void SceneRenderer::DrawGlyph(const Image& image, const PixelRect& area, Rgba colour,
                              float rotation) {
    const TextureRef* glyph = m_cache.Glyph(image.sprite.glyph);
    if (glyph == nullptr) {
        return;
    }
    // Pictures keep their shape, centred in the rectangle.
    const float fit = std::min(area.w / static_cast<float>(glyph->width),
                               area.h / static_cast<float>(glyph->height));
    const float w = static_cast<float>(glyph->width) * fit;
    const float h = static_cast<float>(glyph->height) * fit;
    const PixelRect dst{area.x + (area.w - w) / 2, area.y + (area.h - h) / 2, w, h};
    if (rotation == 0.0f) {
        // Made at the size it is drawn: a renderer's own scaling may be unfiltered.
        const PixelRect snapped = Snapped(dst);
        const TextureRef* sized = m_cache.Glyph(image.sprite.glyph, static_cast<int>(snapped.w),
                                                static_cast<int>(snapped.h));
        if (sized != nullptr) {
            m_list.Copy(sized->id, nullptr, snapped, colour);
        }
    } else {
        m_list.CopyRotated(glyph->id, dst, colour, -rotation);
    }
}

void SceneRenderer::DrawFilled(const Image& image, PixelRect area, Rgba colour) {
    const float amount = image.fillAmount();
    if (amount <= 0.0f) {
        return;
    }
    const TextureRef* glyph =
        image.sprite.glyph.empty() ? nullptr : m_cache.Glyph(image.sprite.glyph);
    if (image.fillMethod == Image::FillMethod::Radial360) {
        DrawRadial(glyph, area, colour, amount);
        return;
    }
    PixelBox source{0, 0, glyph ? glyph->width : 0, glyph ? glyph->height : 0};
    if (image.fillMethod == Image::FillMethod::Horizontal) {
        area.w *= amount;
        source.w = static_cast<int>(static_cast<float>(source.w) * amount);
    } else {
        const float cut = area.h * (1.0f - amount);
        area.y += cut;
        area.h -= cut;
        const int sourceCut = static_cast<int>(static_cast<float>(source.h) * (1.0f - amount));
        source.y += sourceCut;
        source.h -= sourceCut;
    }
    if (glyph == nullptr) {
        if (image.sprite.name == kRoundedBox) {
            DrawBox(area, colour, std::min({area.h / 2, area.w / 2}));
            return;
        }
        m_list.Fill(area, colour);
        return;
    }
    m_list.Copy(glyph->id, &source, area, colour);
}

void SceneRenderer::DrawRadial(const TextureRef* texture, const PixelRect& area, Rgba colour,
                               float amount) {
    // A fan from the centre, clockwise from the top, over `amount` of a turn.
    constexpr int kSegments = 48;
    const int segments = std::max(1, static_cast<int>(std::ceil(kSegments * amount)));
    const PixelPoint centre{area.x + area.w / 2, area.y + area.h / 2};
    std::vector<DrawVertex> vertices;
    vertices.reserve(static_cast<std::size_t>(segments) * 3);
    auto point = [&](float fraction) {
        const float angle = 2.0f * std::numbers::pi_v<float> * fraction;
        const float dx = std::sin(angle) / 2.0f;
        const float dy = -std::cos(angle) / 2.0f;
        return DrawVertex{
            {centre.x + dx * area.w, centre.y + dy * area.h}, colour, {0.5f + dx, 0.5f + dy}};
    };
    const DrawVertex middle{centre, colour, {0.5f, 0.5f}};
    for (int i = 0; i < segments; ++i) {
        const float from = amount * static_cast<float>(i) / static_cast<float>(segments);
        const float to = amount * static_cast<float>(i + 1) / static_cast<float>(segments);
        vertices.push_back(middle);
        vertices.push_back(point(from));
        vertices.push_back(point(to));
    }
    m_list.Geometry(texture ? texture->id : 0, vertices, area);
}

void SceneRenderer::DrawRawImage(const RawImage& raw, const PixelRect& area, float alpha) {
    const Rgba colour = ToRgba(raw.color, alpha);
    if (colour.a == 0 || raw.uvRect.width <= 0 || raw.uvRect.height <= 0) {
        return;
    }
    // The texture repeats; uvRect picks the window onto it (x, y scroll it).
    // Tiles are made at their drawn size, so each is an unscaled copy.
    const float tileW = std::max(2.0f, std::round(area.w / raw.uvRect.width));
    const float tileH = std::max(2.0f, std::round(area.h / raw.uvRect.height));
    const TextureRef* pattern =
        m_cache.Pattern(raw.texture, static_cast<int>(tileW), static_cast<int>(tileH));
    if (pattern == nullptr) {
        return;
    }
    const float startX = std::round(area.x - (raw.uvRect.x - std::floor(raw.uvRect.x)) * tileW);
    const float startY = std::round(area.y - (raw.uvRect.y - std::floor(raw.uvRect.y)) * tileH);
    const PixelBox clip{static_cast<int>(area.x), static_cast<int>(area.y),
                        static_cast<int>(std::ceil(area.w)), static_cast<int>(std::ceil(area.h))};
    for (float y = startY; y < area.y + area.h; y += tileH) {
        for (float x = startX; x < area.x + area.w; x += tileW) {
            m_list.Copy(pattern->id, nullptr, PixelRect{x, y, tileW, tileH}, colour, &clip);
        }
    }
}

int SceneRenderer::BestFitSize(const Text& text, const PixelRect& area) {
    const float scale = m_view->scale();
    // The key is built in storage kept between texts: no allocation per text.
    std::string& key = m_bestFitKey;
    key.clear();
    for (const int number : {static_cast<int>(area.w), static_cast<int>(area.h),
                             text.resizeTextMinSize, text.resizeTextMaxSize}) {
        key.append(reinterpret_cast<const char*>(&number), sizeof number);
    }
    key.append(text.text);
    if (auto found = m_bestFit.find(std::string_view(key)); found != m_bestFit.end()) {
        found->second.lastUsed = m_frames;
        return found->second.size;
    }
    int low = std::max(1, static_cast<int>(static_cast<float>(text.resizeTextMinSize) * scale));
    int high = std::max(low, static_cast<int>(static_cast<float>(text.resizeTextMaxSize) * scale));
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        TextRequest request{
            text.text, middle, text.bold, static_cast<int>(area.w), {255, 255, 255, 255}};
        const PixelPoint size = m_cache.MeasureText(request);
        if (size.x <= area.w + 1 && size.y <= area.h + 1) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    m_bestFit.emplace(key, BestFit{low, m_frames});
    return low;
}

void SceneRenderer::DrawText(const Text& text, const PixelRect& area, float alpha, bool focused,
                             const Outline* outline) {
    const Rgba colour = ToRgba(text.color, alpha);
    if (colour.a == 0 || (text.text.empty() && !focused)) {
        return;
    }
    const int pixelSize =
        text.bestFit ? BestFitSize(text, area)
                     : std::max(1, static_cast<int>(std::lround(static_cast<float>(text.fontSize) *
                                                                m_view->scale())));
    std::string withCursor;
    std::string_view shown = text.text;
    if (focused && (m_frames / 30) % 2 == 0) {
        withCursor = text.text + "|";
        shown = withCursor;
    }
    TextRequest request{shown,
                        pixelSize,
                        text.bold,
                        std::max(1, static_cast<int>(area.w)),
                        {colour.r, colour.g, colour.b, 255},
                        HorizontalAlign(text.alignment)};
    if (outline != nullptr && outline->enabled) {
        // The contour: the text in the effect colour, once to each corner.
        const Rgba effect = ToRgba(outline->effectColor, alpha);
        TextRequest contour = request;
        contour.color = {effect.r, effect.g, effect.b, 255};
        const float dx =
            std::max(1.0f, std::round(std::abs(outline->effectDistance.x) * m_view->scale()));
        const float dy =
            std::max(1.0f, std::round(std::abs(outline->effectDistance.y) * m_view->scale()));
        for (const PixelPoint offset :
             {PixelPoint{dx, dy}, PixelPoint{dx, -dy}, PixelPoint{-dx, dy}, PixelPoint{-dx, -dy}}) {
            PlaceText(contour, text.alignment,
                      PixelRect{area.x + offset.x, area.y + offset.y, area.w, area.h}, effect.a);
        }
    }
    PlaceText(request, text.alignment, area, colour.a);
}

void SceneRenderer::PlaceText(const TextRequest& request, TextAnchor anchor, const PixelRect& area,
                              std::uint8_t alpha) {
    const TextureRef* rendered = m_cache.Text(request);
    if (rendered == nullptr) {
        return;
    }
    const auto w = static_cast<float>(rendered->width);
    const auto h = static_cast<float>(rendered->height);
    float x = area.x + (area.w - w) / 2;
    if (request.align == TextAlign::Left) {
        x = area.x;
    } else if (request.align == TextAlign::Right) {
        x = area.x + area.w - w;
    }
    const int vertical = VerticalAlign(anchor);
    const float y =
        vertical == 0 ? area.y : (vertical == 2 ? area.y + area.h - h : area.y + (area.h - h) / 2);
    const PixelRect dst{std::round(x), std::round(y), w, h};
    m_list.Copy(rendered->id, nullptr, dst, Rgba{255, 255, 255, alpha});
}

void SceneRenderer::DrawInputField(const InputField& field, const PixelRect& area, float alpha,
                                   bool focused) {
    // A field shows its text, or its placeholder in grey, inside a margin.
    Text shown;
    const bool empty = field.text().empty();
    const float margin = 24.0f * m_view->scale();
    const PixelRect inner{area.x + margin, area.y, std::max(1.0f, area.w - 2 * margin), area.h};
    shown.fontSize = field.readOnly ? 30 : 44;
    // About how many characters of the font fill the line.
    const auto lineCharacters = static_cast<std::size_t>(
        std::max(4.0f, inner.w / (static_cast<float>(shown.fontSize) * m_view->scale() * 0.7f)));
    const auto lines = static_cast<std::size_t>(
        inner.h / (static_cast<float>(shown.fontSize) * m_view->scale() * 1.25f));
    shown.text =
        empty ? field.placeholder : Elided(field.text(), field.readOnly, lineCharacters, lines);
    shown.color = empty ? Color(0.55f, 0.55f, 0.6f, 1.0f) : Color(0.1f, 0.1f, 0.15f, 1.0f);
    shown.alignment = TextAnchor::MiddleLeft;
    if (field.readOnly) {
        // Its text wraps in the box; focused, it is all selected.
        shown.alignment = TextAnchor::UpperLeft;
        if (focused && !empty) {
            m_list.Fill(inner, Rgba{120, 170, 255, ToByte(0.45f * alpha)});
        }
        DrawText(shown, inner, alpha, false);
        return;
    }
    if (empty && focused) {
        DrawText(shown, inner, alpha, false);
        shown.text.clear();
    }
    DrawText(shown, inner, alpha, focused);
}

void SceneRenderer::DrawParticles(const ParticleSystem& particles, float alpha) {
    const Camera* camera = Camera::main();
    if (camera == nullptr || particles.particles().empty()) {
        return;
    }
    const TextureRef* picture =
        particles.sprite.glyph.empty() ? m_cache.Disc() : m_cache.Glyph(particles.sprite.glyph);
    if (picture == nullptr) {
        return;
    }
    const float unit = camera->canvasUnitsPerWorldUnit();
    for (const Particle& particle : particles.particles()) {
        const float fade = particle.lifetime > 0 ? 1.0f - particle.age / particle.lifetime : 0.0f;
        const Rgba colour = ToRgba(particle.color, alpha * std::clamp(fade, 0.0f, 1.0f));
        const Vector2 centre = camera->WorldToCanvas(particle.position);
        const float size = particle.size * unit;
        const PixelRect dst =
            m_view->CanvasToPixel(Rect{centre.x - size / 2, centre.y - size / 2, size, size});
        m_list.Copy(picture->id, nullptr, dst, colour);
    }
}

} // namespace tessivane
