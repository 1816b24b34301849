#pragma once

// TextRasterizer: lays out and renders a UI text into a surface. Words wrap
// at a width; pictures (emoji) inside the text are drawn from the emoji
// font at the line's height, everything else from the text font. Lines are
// aligned left, centre or right within the widest line.

#include "client/TextRequest.hpp"
#include "frontend/FontLibrary.hpp"
#include "frontend/SdlPtr.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessivane {

class TextRasterizer {
public:
    using Align = TextAlign;
    using Request = TextRequest;

    explicit TextRasterizer(FontLibrary& fonts) : m_fonts(fonts) {}

    // The text drawn on a transparent surface; nullptr for an empty text.
    SdlPtr<SDL_Surface> Render(const Request& request);
    // The size Render would produce, without drawing.
    SDL_Point Measure(const Request& request);

    // Whether the code point is drawn from the emoji font.
    static bool IsPictureCodePoint(char32_t codePoint) noexcept;

private:
    struct Run {
        std::string text;
        bool picture = false;
        bool fallback = false; // drawn in the fallback font (characters the text font lacks)
        int width = 0;
    };
    struct Line {
        std::vector<Run> runs;
        int width = 0;
    };

    std::vector<Line> Layout(const Request& request);
    std::vector<Run> SplitRuns(std::string_view word);
    int RunWidth(const Run& run, int pixelSize, bool bold);
    void AppendWord(std::vector<Line>& lines, std::vector<Run> word, int spaceWidth, int wrapWidth,
                    int pixelSize, bool bold);
    void DrawRun(SDL_Surface& target, const Run& run, int x, int y, int lineHeight,
                 const Request& request);
    // The width of a run as the font measures it, kept: fitting a text to
    // its box measures its words at several sizes, and a picture measured
    // in the emoji font decodes its bitmap.
    int MeasuredWidth(const Run& run, int pixelSize, bool bold);

    // Entries kept before the measures start afresh (texts that change,
    // such as the balance, would otherwise add words without end).
    static constexpr std::size_t kMeasuresKept = 8192;

    FontLibrary& m_fonts;
    std::unordered_map<std::string, int> m_measuredWidths; // by size, weight, font and text
};

} // namespace tessivane
