#pragma once

// SdlView: the shared front end view drawing with one SDL renderer: its
// texture cache, the draw target that replays display lists with the
// renderer, and the view itself.

#include "client/FrontendView.hpp"
#include "frontend/SdlDrawTarget.hpp"
#include "frontend/TextureCache.hpp"

namespace tessivane {

class SdlView {
public:
    SdlView(SDL_Renderer& renderer, FontLibrary& fonts)
        : m_textures(renderer, fonts), m_target(renderer, m_textures),
          m_view(m_target, m_textures) {}

    FrontendView& view() noexcept { return m_view; }

private:
    TextureCache m_textures;
    SdlDrawTarget m_target;
    FrontendView m_view;
};

} // namespace tessivane
