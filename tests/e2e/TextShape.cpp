/*
 * Finds the proportions of drawn text by rendering it and boxing its visible pixels. `InkAspect`
 * calls `Measure` at rising point sizes, keeps the box whose height is nearest to the wanted one
 * and divides its width by its height. Fonts and surfaces are held by `unique_ptr`, so they are
 * released on the throwing paths too.
 */
#include "e2e/TextShape.hpp"

#include "frontend/FontLibrary.hpp"

#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace tessivane::e2e {

TextShape::Ink TextShape::Measure(const std::string& text, bool bold, int pointSize) {
    // SDL_ttf counts its starts, so it is started only if it is not running yet.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
    const auto path = FontLibrary::FindFont(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    const std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> font(TTF_OpenFont(path.c_str(), pointSize),
                                                              TTF_CloseFont);
    if (!font) {
        throw std::runtime_error("cannot open " + path.string());
    }
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> drawn(
        TTF_RenderUTF8_Blended(font.get(), text.c_str(), {255, 255, 255, 255}), SDL_FreeSurface);
    if (!drawn) {
        throw std::runtime_error("cannot draw \"" + text + "\"");
    }
    // In this format alpha is byte 3 of a pixel on any byte order, which the scan below relies on.
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgba(
        SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    int left = rgba->w;
    int right = -1;
    int top = rgba->h;
    int bottom = -1;
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            // Faint antialiased edges do not count as ink, so they cannot widen the box.
            if (row[x * 4 + 3] > 127) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    // No pixel counted, as with blanks: `right` is still -1 and the ink is 0 by 0.
    if (right < left) {
        return {};
    }
    return {right - left + 1, bottom - top + 1};
}

double TextShape::InkAspect(const std::string& text, bool bold, int inkHeight) {
    Ink closest;
    for (int size = 6; size <= 96; ++size) {
        const Ink ink = Measure(text, bold, size);
        // On equal distance the smaller size stays.
        if (closest.height == 0 ||
            std::abs(ink.height - inkHeight) < std::abs(closest.height - inkHeight)) {
            closest = ink;
        }
        // Checked after the comparison, so the first size that is too tall can still win: for 20,
        // a height of 21 beats 18.
        if (ink.height > inkHeight) {
            break;
        }
    }
    return closest.height > 0 ? double(closest.width) / double(closest.height) : 0.0;
}

} // namespace tessivane::e2e
