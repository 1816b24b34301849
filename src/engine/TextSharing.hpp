#pragma once

// TextSharing: a text handed to the system outside the game (its share
// sheet, a file the browser saves) and one taken back from a file the
// player picks. A front end that has these installs hooks; where one is
// missing, the controls that use it are hidden.

#include "engine/Clipboard.hpp"

#include <functional>
#include <string>

namespace tessivane {

class TextSharing {
public:
    TextSharing() = delete;

    struct Hooks {
        std::function<void(const std::string& title, const std::string& text)> share;
        std::function<void(const std::string& fileName, const std::string& text)> save;
        std::function<void()> pick; // the front end then calls Deliver
    };
    static void SetHooks(Hooks hooks);

    static bool CanShare();
    static bool CanSave();
    static bool CanPick();

    static void Share(const std::string& title, const std::string& text);
    static void Save(const std::string& fileName, const std::string& text);
    // The picked file's text to `then`, once the player has picked one.
    static void Pick(Clipboard::Received then);
    static void Deliver(const PastedText& picked);
    static void ForgetWaiting();

    static void Reset();
};

} // namespace tessivane
