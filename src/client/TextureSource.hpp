#pragma once

// TextureSource: the pictures a display list draws, made by the back end
// that draws it (SDL textures, or canvases in a browser) and named by
// number. Each is made on first use and kept while it is drawn; a texture
// not drawn for a while is let go at the end of a frame, and its number is
// never given to another.

#include "client/DrawTypes.hpp"
#include "client/TextRequest.hpp"

#include <cstdint>
#include <string>

namespace tessivane {

using TextureId = std::uint32_t;

struct TextureRef {
    TextureId id = 0;
    int width = 0;
    int height = 0;
};

class TextureSource {
public:
    TextureSource() = default;
    TextureSource(const TextureSource&) = delete;
    TextureSource& operator=(const TextureSource&) = delete;
    TextureSource(TextureSource&&) = delete;
    TextureSource& operator=(TextureSource&&) = delete;
    virtual ~TextureSource() = default;

    // The corner radius of the rounded box's texture, in its pixels.
    static constexpr int kBoxCorner = 24;

    // A picture glyph (emoji) at the picture font's size; nullptr when it
    // cannot be drawn.
    virtual const TextureRef* Glyph(const std::string& glyph) = 0;
    // The same glyph resized with filtering to width x height pixels, so
    // that it is drawn unscaled (renderers may scale without filtering).
    virtual const TextureRef* Glyph(const std::string& glyph, int width, int height) = 0;
    // A text drawn in its colour; nullptr for an empty text.
    virtual const TextureRef* Text(const TextRequest& request) = 0;
    // The size Text would make, without making it.
    virtual PixelPoint MeasureText(const TextRequest& request) = 0;
    // Procedural tiles for raw images ("stripes", "dots"; others: plain),
    // made at the size they are drawn.
    virtual const TextureRef* Pattern(const std::string& name, int width, int height) = 0;
    // A white rounded square for 9-slice boxes, and a white disc.
    virtual const TextureRef* RoundedBox() = 0;
    virtual const TextureRef* Disc() = 0;
    // The disc resized with filtering to width x height pixels.
    virtual const TextureRef* Disc(int width, int height) = 0;
    static constexpr int kDiscSize = 128;
    // Lets go of what was not used for `maxAge` frames and starts a frame.
    virtual void EndFrame(std::uint64_t maxAge = 90) = 0;
};

} // namespace tessivane
