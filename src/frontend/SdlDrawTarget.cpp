/*
 * Replays a recorded display list through an SDL renderer, one pixel region at a time. Repaint
 * wipes the region and passes the commands that touch it, in list order, to Draw, which clips each
 * one to the region and issues the matching SDL call. Textures are looked up in the cache by the
 * key in the command. Clip and blend mode are renderer state shared by these calls, so each step
 * sets what it depends on.
 */
#include "frontend/SdlDrawTarget.hpp"

namespace tessivane {

namespace {

SDL_Rect ToSdl(const PixelBox& box) {
    return {box.x, box.y, box.w, box.h};
}

SDL_FRect ToSdl(const PixelRect& rect) {
    return {rect.x, rect.y, rect.w, rect.h};
}

SDL_Vertex ToSdl(const DrawVertex& vertex) {
    return {{vertex.position.x, vertex.position.y},
            {vertex.colour.r, vertex.colour.g, vertex.colour.b, vertex.colour.a},
            {vertex.texture.x, vertex.texture.y}};
}

} // namespace

// The clip is lifted and blending turned off, and alpha is fixed at 255, so the target ends up
// opaque whatever alpha the colour has.
void SdlDrawTarget::Clear(Rgba colour) {
    SDL_RenderSetClipRect(&m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&m_renderer, colour.r, colour.g, colour.b, 255);
    SDL_RenderClear(&m_renderer);
}

void SdlDrawTarget::Repaint(const DisplayList& list, const PixelBox& region) {
    const SDL_Rect area = ToSdl(region);
    SDL_RenderSetClipRect(&m_renderer, &area);
    // The background must replace the old pixels, not mix with them, or translucent commands would
    // add up over repeated repaints.
    SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(&m_renderer, kBackground.r, kBackground.g, kBackground.b, 255);
    SDL_RenderFillRect(&m_renderer, &area);
    for (const DisplayList::Command& command : list.commands()) {
        if (command.Touches(region)) {
            Draw(list, command, region);
        }
    }
    SDL_RenderSetClipRect(&m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_BLEND);
}

void SdlDrawTarget::Draw(const DisplayList& list, const DisplayList::Command& command,
                         const PixelBox& region) {
    // A command is drawn at full size and cut by the clip, so pixels outside the region stay as
    // they were. Region (0, 0, 100, 100) with clip (50, 50, 100, 100) leaves (50, 50, 50, 50).
    const PixelBox clip = command.hasClip ? region.Intersection(command.clip) : region;
    if (clip.empty()) {
        return;
    }
    const SDL_Rect sdlClip = ToSdl(clip);
    SDL_RenderSetClipRect(&m_renderer, &sdlClip);
    const Rgba& c = command.colour;
    const SDL_FRect area = ToSdl(command.area);
    SDL_Texture* texture = m_textures.Find(command.texture);
    using Kind = DisplayList::Kind;
    switch (command.kind) {
    case Kind::Fill:
        // Opaque fills need no blending, which is much faster in software.
        SDL_SetRenderDrawBlendMode(&m_renderer,
                                   c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(&m_renderer, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(&m_renderer, &area);
        break;
    case Kind::Copy:
    case Kind::CopyRotated: {
        // A copy without its texture is skipped, whereas geometry without one is still drawn in
        // its vertex colours.
        if (texture == nullptr) {
            break;
        }
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        if (command.kind == Kind::CopyRotated) {
            SDL_RenderCopyExF(&m_renderer, texture, nullptr, &area, command.degrees, nullptr,
                              SDL_FLIP_NONE);
            break;
        }
        const SDL_Rect source = ToSdl(command.source);
        SDL_RenderCopyF(&m_renderer, texture, command.hasSource ? &source : nullptr, &area);
        break;
    }
    case Kind::Geometry: {
        if (texture != nullptr) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        // The buffer is a member so that its memory is reused from one command to the next.
        m_vertices.clear();
        const auto& vertices = list.vertices();
        for (std::size_t i = 0; i < command.vertexCount; ++i) {
            m_vertices.push_back(ToSdl(vertices[command.firstVertex + i]));
        }
        // An opaque fill may have left blending off, and geometry without a texture takes the
        // renderer's mode.
        SDL_SetRenderDrawBlendMode(&m_renderer, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(&m_renderer, texture, m_vertices.data(),
                           static_cast<int>(m_vertices.size()), nullptr, 0);
        break;
    }
    }
}

std::optional<Texture2D> SdlDrawTarget::Capture(const PixelBox& box) const {
    const SDL_Rect rect = ToSdl(box);
    // Four bytes per pixel with no padding: a 10 by 4 box needs 160 bytes in rows of 40. The sides
    // must not be negative, as the cast would make them huge.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(rect.w) *
                                    static_cast<std::size_t>(rect.h) * 4);
    if (SDL_RenderReadPixels(&m_renderer, &rect, SDL_PIXELFORMAT_ABGR8888, bytes.data(),
                             rect.w * 4) != 0) {
        return std::nullopt;
    }
    return Texture2D::FromRgba(rect.w, rect.h, bytes);
}

} // namespace tessivane
