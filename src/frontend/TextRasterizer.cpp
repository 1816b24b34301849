/*
 * Turns a text request into wrapped lines of runs, then measures or draws them. Layout cuts the
 * text at newlines and spaces, SplitRuns breaks each word into stretches that share one font, and
 * AppendWord measures those and puts them on the current line or a new one. Measure and Render
 * both go through Layout, so a measured text and a drawn one break their lines at the same places.
 * Run widths are remembered between calls in m_measuredWidths.
 */
#include "frontend/TextRasterizer.hpp"

#include <algorithm>

namespace tessivane {

namespace {

// Decodes one UTF-8 code point at `i` and advances `i`; bad bytes give
// U+FFFD and advance by one.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
    // The caller must pass i < text.size(). The lead byte tells how many bytes follow and holds
    // the top bits, and each following byte adds six more: E2 82 AC starts as 2, becomes 0x82 and
    // ends as 0x20AC.
    const auto lead = static_cast<unsigned char>(text[i]);
    int extra = 0;
    char32_t value = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if ((lead & 0xE0U) == 0xC0U) {
        extra = 1;
        value = lead & 0x1FU;
    } else if ((lead & 0xF0U) == 0xE0U) {
        extra = 2;
        value = lead & 0x0FU;
    } else if ((lead & 0xF8U) == 0xF0U) {
        extra = 3;
        value = lead & 0x07U;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence cut off by the end of the text takes the rest with it. This keeps the reads below
    // in bounds and still moves i forward.
    if (i + static_cast<std::size_t>(extra) >= text.size()) {
        i = text.size();
        return 0xFFFD;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        if ((next & 0xC0U) != 0x80U) {
            // Only the lead is skipped, so the byte that broke the sequence is looked at again as
            // a possible start of its own.
            ++i;
            return 0xFFFD;
        }
        value = (value << 6U) | (next & 0x3FU);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return value;
}

// Joiners and selectors stay with the picture they modify.
bool IsPictureModifier(char32_t c) {
    return c == 0xFE0F || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF);
}

} // namespace

bool TextRasterizer::IsPictureCodePoint(char32_t c) noexcept {
    // SplitRuns asks this before it consults the text font, so a character in these ranges goes to
    // the emoji font even if the text font has it too.
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) ||
           (c >= 0x2B00 && c <= 0x2BFF) || c == 0x231A || c == 0x231B || c == 0x23F0 || c == 0x23F3;
}

std::vector<TextRasterizer::Run> TextRasterizer::SplitRuns(std::string_view word) {
    std::vector<Run> runs;
    std::size_t i = 0;
    while (i < word.size()) {
        const std::size_t start = i;
        const char32_t c = NextCodePoint(word, i);
        // A joiner or selector counts as a picture only straight after one, so a joined sequence
        // stays in one run and reaches the emoji font whole.
        const bool picture =
            IsPictureCodePoint(c) || (IsPictureModifier(c) && !runs.empty() && runs.back().picture);
        const bool fallback = !picture && c >= 0x80 && !m_fonts.TextHas(c);
        if (runs.empty() || runs.back().picture != picture || runs.back().fallback != fallback) {
            runs.push_back({std::string(), picture, fallback, 0});
        }
        // The original bytes are copied, not the decoded value. The run's width stays 0 until
        // AppendWord fills it in.
        runs.back().text.append(word.substr(start, i - start));
    }
    return runs;
}

int TextRasterizer::RunWidth(const Run& run, int pixelSize, bool bold) {
    int width = 0;
    int height = 0;
    if (run.picture) {
        // Measured in the emoji font (joined sequences are one glyph), then
        // scaled to the line's height.
        TTF_SizeUTF8(m_fonts.Emoji(), run.text.c_str(), &width, &height);
        const int lineHeight = TTF_FontHeight(m_fonts.Text(pixelSize, bold));
        return height > 0 ? width * lineHeight / height : 0;
    }
    TTF_SizeUTF8(run.fallback ? m_fonts.Fallback(pixelSize) : m_fonts.Text(pixelSize, bold),
                 run.text.c_str(), &width, &height);
    return width;
}

int TextRasterizer::MeasuredWidth(const Run& run, int pixelSize, bool bold) {
    // The two letters end the digits of the size, so different requests cannot share a key: bold
    // "Hi" at size 24 in the text font is stored as 24btHi.
    std::string key = std::to_string(pixelSize);
    key += bold ? 'b' : 'r';
    key += run.picture ? 'p' : (run.fallback ? 'f' : 't');
    key += run.text;
    if (const auto found = m_measuredWidths.find(key); found != m_measuredWidths.end()) {
        return found->second;
    }
    if (m_measuredWidths.size() >= kMeasuresKept) {
        m_measuredWidths.clear();
    }
    const int width = RunWidth(run, pixelSize, bold);
    m_measuredWidths.emplace(std::move(key), width);
    return width;
}

void TextRasterizer::AppendWord(std::vector<Line>& lines, std::vector<Run> word, int spaceWidth,
                                int wrapWidth, int pixelSize, bool bold) {
    int wordWidth = 0;
    for (Run& run : word) {
        run.width = MeasuredWidth(run, pixelSize, bold);
        wordWidth += run.width;
    }
    Line& current = lines.back();
    // An empty line takes any word, so a word wider than the box gets its own line and is not
    // split. With wrapWidth 100, a line of 60, a space of 5 and a word of 40 need 105, so the word
    // moves down. A wrapWidth of 0 or less turns wrapping off.
    const bool fits = current.runs.empty() || wrapWidth <= 0 ||
                      current.width + spaceWidth + wordWidth <= wrapWidth;
    if (!fits) {
        lines.push_back({});
    }
    // Looked up again because push_back may move the lines, which would leave `current` dangling.
    Line& line = lines.back();
    if (!line.runs.empty()) {
        line.runs.push_back({" ", false, false, spaceWidth});
        line.width += spaceWidth;
    }
    for (Run& run : word) {
        line.width += run.width;
        line.runs.push_back(std::move(run));
    }
}

std::vector<TextRasterizer::Line> TextRasterizer::Layout(const Request& request) {
    int spaceWidth = 0;
    int ignored = 0;
    TTF_SizeUTF8(m_fonts.Text(request.pixelSize, request.bold), " ", &spaceWidth, &ignored);
    std::vector<Line> lines(1);
    std::string_view rest = request.text;
    while (true) {
        const std::size_t end = rest.find('\n');
        std::string_view paragraph = rest.substr(0, end);
        std::size_t pos = 0;
        while (pos <= paragraph.size()) {
            const std::size_t space = paragraph.find(' ', pos);
            const std::string_view word = paragraph.substr(
                pos, space == std::string_view::npos ? std::string_view::npos : space - pos);
            // Neighbouring spaces give empty words, which are dropped, so "a  b" is laid out with
            // one space and leading or trailing spaces vanish.
            if (!word.empty()) {
                AppendWord(lines, SplitRuns(word), spaceWidth, request.wrapWidth, request.pixelSize,
                           request.bold);
            }
            if (space == std::string_view::npos) {
                break;
            }
            pos = space + 1;
        }
        if (end == std::string_view::npos) {
            break;
        }
        // Each newline opens a line even if nothing follows it, so "a\n" has two lines and is
        // measured two lines high.
        lines.push_back({});
        rest = rest.substr(end + 1);
    }
    return lines;
}

SDL_Point TextRasterizer::Measure(const Request& request) {
    if (request.text.empty()) {
        return {0, 0};
    }
    const std::vector<Line> lines = Layout(request);
    int width = 0;
    for (const Line& line : lines) {
        width = std::max(width, line.width);
    }
    const int lineHeight = TTF_FontLineSkip(m_fonts.Text(request.pixelSize, request.bold));
    return {width, lineHeight * static_cast<int>(lines.size())};
}

void TextRasterizer::DrawRun(SDL_Surface& target, const Run& run, int x, int y, int lineHeight,
                             const Request& request) {
    // The spaces put in by AppendWord have nothing to draw; Render still moves x on by their
    // width.
    if (run.text == " ") {
        return;
    }
    if (run.picture) {
        SdlPtr<SDL_Surface> glyphs(TTF_RenderUTF8_Blended(m_fonts.Emoji(), run.text.c_str(),
                                                          SDL_Color{255, 255, 255, 255}));
        if (!glyphs) {
            return;
        }
        const int height = lineHeight;
        const int width = run.width;
        // The size matches what RunWidth computed, so the scaled picture fills exactly the room
        // that the layout gave it.
        SDL_Rect destination{x, y, width, height};
        SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_BLEND);
        SDL_BlitScaled(glyphs.get(), nullptr, &target, &destination);
        return;
    }
    TTF_Font* font = run.fallback ? m_fonts.Fallback(request.pixelSize)
                                  : m_fonts.Text(request.pixelSize, request.bold);
    const SDL_Color colour{request.color.r, request.color.g, request.color.b, request.color.a};
    SdlPtr<SDL_Surface> glyphs(TTF_RenderUTF8_Blended(font, run.text.c_str(), colour));
    if (!glyphs) {
        return;
    }
    SDL_Rect destination{x, y, glyphs->w, glyphs->h};
    SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(glyphs.get(), nullptr, &target, &destination);
}

SdlPtr<SDL_Surface> TextRasterizer::Render(const Request& request) {
    if (request.text.empty()) {
        return nullptr;
    }
    const std::vector<Line> lines = Layout(request);
    // Starting at 1 keeps the surface from having no width when the text holds only spaces or
    // newlines.
    int width = 1;
    for (const Line& line : lines) {
        width = std::max(width, line.width);
    }
    TTF_Font* font = m_fonts.Text(request.pixelSize, request.bold);
    const int lineSkip = TTF_FontLineSkip(font);
    const int fontHeight = TTF_FontHeight(font);
    const int height = std::max(1, lineSkip * static_cast<int>(lines.size()));
    SdlPtr<SDL_Surface> surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface) {
        return nullptr;
    }
    SDL_FillRect(surface.get(), nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
    int y = 0;
    for (const Line& line : lines) {
        int x = 0;
        // Lines are placed within the widest one: at width 100, a line of 60 starts at 20 when
        // centred and at 40 when aligned right.
        if (request.align == Align::Center) {
            x = (width - line.width) / 2;
        } else if (request.align == Align::Right) {
            x = width - line.width;
        }
        for (const Run& run : line.runs) {
            // Pictures get the font's height, while lines advance by lineSkip, the font's
            // recommended line spacing.
            DrawRun(*surface, run, x, y, fontHeight, request);
            x += run.width;
        }
        y += lineSkip;
    }
    return surface;
}

} // namespace tessivane
