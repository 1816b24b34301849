// The web build's entry points: main builds the game once the page has its
// files; the page's canvas code (canvas.js) calls the functions below.

#include "client/FrontendView.hpp"
#include "web/PageExchange.hpp"
#include "web/WebGame.hpp"

#include <emscripten.h>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

namespace {

// The one game of the page.
std::unique_ptr<tessivane::WebGame>& Game() {
    static std::unique_ptr<tessivane::WebGame> game;
    return game;
}

} // namespace

// NOLINTBEGIN(readability-identifier-naming): names the page calls.
extern "C" {

EMSCRIPTEN_KEEPALIVE void tv_frame(double milliseconds) {
    Game()->Frame(milliseconds);
}

EMSCRIPTEN_KEEPALIVE void tv_resize(int width, int height) {
    Game()->Resize(width, height);
}

EMSCRIPTEN_KEEPALIVE void tv_pointer(int kind, float x, float y) {
    Game()->Pointer(kind, x, y);
}

// 1 Backspace, 2 Enter, 3 Escape, 4 Space.
EMSCRIPTEN_KEEPALIVE void tv_key(int key, int repeat) {
    using Key = tessivane::FrontendView::Key;
    static constexpr Key kKeys[] = {Key::Backspace, Key::Enter, Key::Escape, Key::Space};
    if (key >= 1 && key <= 4) {
        Game()->Key(kKeys[key - 1], repeat != 0);
    }
}

EMSCRIPTEN_KEEPALIVE void tv_type(const char* text) {
    Game()->Type(text);
}

EMSCRIPTEN_KEEPALIVE int tv_typing() {
    return Game()->Typing() ? 1 : 0;
}

// What the page read from the clipboard (source 0) or a picked file (1):
// the text, or why there is none.
EMSCRIPTEN_KEEPALIVE void tv_received(int source, const char* text, const char* problem) {
    tessivane::PageExchange::Received(source == 1 ? tessivane::PageExchange::Source::File
                                                  : tessivane::PageExchange::Source::Clipboard,
                                      text, problem);
}

// The text given to the clipboard did not reach it.
EMSCRIPTEN_KEEPALIVE void tv_copy_failed(const char* problem) {
    tessivane::PageExchange::CopyFailed(problem);
}

EMSCRIPTEN_KEEPALIVE void tv_fonts_changed() {
    Game()->FontsChanged();
}

EMSCRIPTEN_KEEPALIVE void tv_visible(int visible) {
    Game()->SetVisible(visible != 0);
}

EMSCRIPTEN_KEEPALIVE const float* tv_audio_mix(int frames) {
    return Game()->MixAudio(static_cast<std::size_t>(std::max(frames, 0)));
}

EMSCRIPTEN_KEEPALIVE int tv_audio_rate() {
    return Game()->audioSampleRate();
}

// The state as JSON text (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* tv_state() {
    static std::string text;
    text = Game()->StateJson();
    return text.c_str();
}

// Where a control is drawn: four numbers (x, y, width, height in canvas
// pixels) at the returned address, or null when it is not on screen.
EMSCRIPTEN_KEEPALIVE const float* tv_locate(const char* control) {
    static float rect[4];
    const auto found = Game()->Locate(control);
    if (!found) {
        return nullptr;
    }
    rect[0] = found->x;
    rect[1] = found->y;
    rect[2] = found->w;
    rect[3] = found->h;
    return rect;
}

} // extern "C"
// NOLINTEND(readability-identifier-naming)

int main() {
    try {
        Game() = std::make_unique<tessivane::WebGame>();
    } catch (const std::exception& error) {
        std::cerr << "tessivane: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
