/*
 * Carries texts, glyphs, pixels and display lists from C++ to the page's TessivaneCanvas object,
 * and sizes and pixels back. The EM_JS functions hold the JavaScript half; the functions of the
 * namespace call them with plain C values: a C string, 0 or 1 for a bool, an int for a count.
 * Strings and arrays cross as addresses in the program's memory, which the JavaScript half decodes
 * or views there.
 */
#include "web/CanvasBridge.hpp"

#include <emscripten.h>

// The JavaScript side: TessivaneCanvas in canvas.js. Sizes come back as
// width * 65536 + height.
// The bodies are JavaScript, not formatted as C++.
// clang-format off
// NOLINTBEGIN: the macros declare JavaScript functions.
EM_JS(double, tv_measure_text, (const char* text, int size, int bold, int wrap),
      { return TessivaneCanvas.measureText(UTF8ToString(text), size, bold, wrap); });
EM_JS(double, tv_make_text,
      (unsigned id, const char* text, int size, int bold, int wrap, int r, int g, int b, int align),
      {
          return TessivaneCanvas.makeText(id, UTF8ToString(text), size, bold, wrap, r, g, b, align);
      });
EM_JS(double, tv_make_glyph, (unsigned id, const char* glyph, int width, int height),
      { return TessivaneCanvas.makeGlyph(id, UTF8ToString(glyph), width, height); });
// subarray gives a view of the program's memory, not a copy. It ends four bytes a pixel later: 2 x
// 3 pixels cover 24 bytes.
EM_JS(void, tv_make_pixels,
      (unsigned id, const unsigned char* rgba, int width, int height, int drawnWidth,
       int drawnHeight), {
    TessivaneCanvas.makePixels(id, HEAPU8.subarray(rgba, rgba + width * height * 4), width,
                               height, drawnWidth, drawnHeight);
});
EM_JS(void, tv_free, (unsigned id), { TessivaneCanvas.free(id); });
EM_JS(void, tv_clear, (int r, int g, int b), { TessivaneCanvas.clear(r, g, b); });
// Addresses count bytes but HEAPF64 is indexed in doubles of 8 bytes, hence the shift by 3:
// address 4096 is index 512. The two counts are of single numbers, not of commands or corners.
EM_JS(void, tv_replay,
      (const double* commands, int commandFloats, const double* vertices, int vertexFloats, int x,
       int y, int width, int height),
      {
          TessivaneCanvas.replay(HEAPF64.subarray(commands >> 3, (commands >> 3) + commandFloats),
                                 HEAPF64.subarray(vertices >> 3, (vertices >> 3) + vertexFloats), x,
                                 y, width, height);
      });
// The bytes are copied to `out`, which must already have room for the whole box.
EM_JS(void, tv_capture, (int x, int y, int width, int height, unsigned char* out),
      { HEAPU8.set(TessivaneCanvas.capture(x, y, width, height), out); });
// NOLINTEND
// clang-format on

namespace tessivane::canvas {

namespace {

// Undoes the packing: 6553620 is 100 * 65536 + 20, so width 100 and height 20. It goes through 64
// bits because a width of 32768 already overflows an int once packed. The height must stay below
// 65536, or it would spill into the width.
Size Unpack(double packed) {
    const auto whole = static_cast<std::int64_t>(packed);
    return {static_cast<int>(whole / 65536), static_cast<int>(whole % 65536)};
}

} // namespace

Size MeasureText(const std::string& text, int pixelSize, bool bold, int wrapWidth) {
    return Unpack(tv_measure_text(text.c_str(), pixelSize, bold ? 1 : 0, wrapWidth));
}

Size MakeText(std::uint32_t id, const std::string& text, int pixelSize, bool bold, int wrapWidth,
              std::uint8_t r, std::uint8_t g, std::uint8_t b, int align) {
    return Unpack(
        tv_make_text(id, text.c_str(), pixelSize, bold ? 1 : 0, wrapWidth, r, g, b, align));
}

Size MakeGlyph(std::uint32_t id, const std::string& glyph, int width, int height) {
    return Unpack(tv_make_glyph(id, glyph.c_str(), width, height));
}

void MakePixels(std::uint32_t id, const std::uint8_t* rgba, int width, int height, int drawnWidth,
                int drawnHeight) {
    tv_make_pixels(id, rgba, width, height, drawnWidth, drawnHeight);
}

void Free(std::uint32_t id) {
    tv_free(id);
}

void Clear(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    tv_clear(r, g, b);
}

void Replay(const double* commands, std::size_t commandCount, const double* vertices,
            std::size_t vertexCount, int x, int y, int width, int height) {
    // The lengths are turned into counts of numbers here: 3 commands become 63, 8 corners become
    // 32.
    tv_replay(commands, static_cast<int>(commandCount * kFloatsPerCommand), vertices,
              static_cast<int>(vertexCount * kFloatsPerVertex), x, y, width, height);
}

void Capture(int x, int y, int width, int height, std::uint8_t* out) {
    tv_capture(x, y, width, height, out);
}

} // namespace tessivane::canvas
