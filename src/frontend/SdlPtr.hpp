#pragma once

// SdlPtr: owning handles for the SDL objects the front end makes, so that
// every surface, texture, font and renderer is freed exactly once.

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <memory>

namespace tessivane {

struct SdlDeleter {
    void operator()(SDL_Window* window) const noexcept { SDL_DestroyWindow(window); }
    void operator()(SDL_Renderer* renderer) const noexcept { SDL_DestroyRenderer(renderer); }
    void operator()(SDL_Texture* texture) const noexcept { SDL_DestroyTexture(texture); }
    void operator()(SDL_Surface* surface) const noexcept { SDL_FreeSurface(surface); }
    void operator()(TTF_Font* font) const noexcept { TTF_CloseFont(font); }
};

template <typename T>
using SdlPtr = std::unique_ptr<T, SdlDeleter>;

} // namespace tessivane
