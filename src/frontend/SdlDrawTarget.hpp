#pragma once

// SdlDrawTarget: display lists replayed with an SDL renderer (a window's,
// or the software renderer of a headless run), their textures from the
// texture cache of the same renderer.

#include "client/DrawTarget.hpp"
#include "frontend/TextureCache.hpp"

namespace tessivane {

class SdlDrawTarget : public DrawTarget {
public:
    SdlDrawTarget(SDL_Renderer& renderer, const TextureCache& textures)
        : m_renderer(renderer), m_textures(textures) {}

    void Clear(Rgba colour) override;
    void Repaint(const DisplayList& list, const PixelBox& region) override;
    std::optional<Texture2D> Capture(const PixelBox& box) const override;

private:
    void Draw(const DisplayList& list, const DisplayList::Command& command, const PixelBox& region);

    SDL_Renderer& m_renderer;
    const TextureCache& m_textures;
    std::vector<SDL_Vertex> m_vertices;
};

} // namespace tessivane
