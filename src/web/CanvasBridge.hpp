#pragma once

// CanvasBridge: the calls into the page's canvas code (canvas.js), all
// synchronous: texts laid out and drawn with the page's web fonts, pixels
// turned into canvases, display lists replayed, pixels read back.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tessivane::canvas {

struct Size {
    int width = 0;
    int height = 0;
};

Size MeasureText(const std::string& text, int pixelSize, bool bold, int wrapWidth);
// Draws the text into texture `id`; {0, 0} for an empty text.
Size MakeText(std::uint32_t id, const std::string& text, int pixelSize, bool bold, int wrapWidth,
              std::uint8_t r, std::uint8_t g, std::uint8_t b, int align);
// The glyph at its own size, or resized to width x height when both are set.
Size MakeGlyph(std::uint32_t id, const std::string& glyph, int width, int height);
// RGBA pixels of width x height, resized to drawnWidth x drawnHeight.
void MakePixels(std::uint32_t id, const std::uint8_t* rgba, int width, int height, int drawnWidth,
                int drawnHeight);
void Free(std::uint32_t id);

void Clear(std::uint8_t r, std::uint8_t g, std::uint8_t b);
// `commands` holds kFloatsPerCommand numbers a command, `vertices`
// kFloatsPerVertex a corner (canvas.js reads them in this layout).
constexpr std::size_t kFloatsPerCommand = 21;
constexpr std::size_t kFloatsPerVertex = 4;
void Replay(const double* commands, std::size_t commandCount, const double* vertices,
            std::size_t vertexCount, int x, int y, int width, int height);
// RGBA rows from the top, width * height * 4 bytes.
void Capture(int x, int y, int width, int height, std::uint8_t* out);

} // namespace tessivane::canvas
