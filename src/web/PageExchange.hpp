#pragma once

// PageExchange: the browser's clipboard, share sheet, file download and
// file picker behind the game's Clipboard and TextSharing (the page's
// exchange.js). Each is installed only where the browser has it. Reads
// come back later, through Received.

#include <string>

namespace tessivane {

class PageExchange {
public:
    PageExchange();
    PageExchange(const PageExchange&) = delete;
    PageExchange& operator=(const PageExchange&) = delete;
    PageExchange(PageExchange&&) = delete;
    PageExchange& operator=(PageExchange&&) = delete;
    ~PageExchange();

    enum class Source { Clipboard = 0, File = 1 };
    // What the page read (the text, or why there is none).
    static void Received(Source source, const std::string& text, const std::string& problem);
    static void CopyFailed(const std::string& problem);
};

} // namespace tessivane
