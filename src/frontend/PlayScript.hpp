#pragma once

// PlayScript: the script of a headless run, one command a line:
//
//   tap [N]               tap the tap area N times (default 1), one a frame
//   click NAME            press the control of that object name
//   type NAME TEXT...     set an input field's text (the rest of the line)
//   scroll NAME VALUE     drag a scroll bar to VALUE (0 to 1; 1 is the top of a list)
//   frames N              run N frames
//   wait SECONDS          run frames for that much game time
//   away SECONDS          leave the app: pause, move the wall clock, resume
//   away-until FILE       leave the app until FILE exists (another program's
//                         turn: a second device, a server stopped and back),
//                         the wall clock moving on as real time does
//   realwait SECONDS      run frames at the pace of real time for that long,
//                         as a window does (for work that runs beside the
//                         frames: the network)
//   fps N                 run the later frames at N a second (1 to 60; 60 at start)
//   sleep SECONDS         let real time pass without a frame (at most 10 s): the
//                         game's background work (a cover picture, a file
//                         written) goes on as it does between a player's frames
//   screenshot FILE       save what is on screen as PNG
//   state FILE            save the game state as JSON
//   clipboard FILE        save the clipboard's text (what the game copied) to FILE
//   setclipboard FILE     put FILE's text on the clipboard, as another app would
//   quit                  stop here
//
// Blank lines and lines starting with '#' are ignored. A bad line is
// refused with an error that names its number.

#include <filesystem>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tessivane {

class PlayScript {
public:
    enum class Kind {
        Tap,
        Click,
        Press,
        Type,
        Scroll,
        Frames,
        Wait,
        Away,
        AwayUntil,
        RealWait,
        Fps,
        Sleep,
        Screenshot,
        State,
        Clipboard,
        SetClipboard,
        Quit
    };

    // The largest counts and times a line may give (a larger one is an
    // error naming its line): far beyond a test's needs, small enough that
    // a run always ends.
    static constexpr double MaxTaps = 100000;
    static constexpr double MaxFrames = 10000000;       // about 46 hours of frames
    static constexpr double MaxWaitSeconds = 100000;    // about 28 hours
    static constexpr double MaxAwaySeconds = 315360000; // ten years
    static constexpr double MaxFps = 60;                // a frame is never shorter than 1/60 s
    static constexpr double MaxRealWaitSeconds = 600;
    static constexpr double MaxAwayUntilSeconds = 600; // the file's wait, in real time
    static constexpr double MaxSleepSeconds = 10;

    struct Command {
        Kind kind = Kind::Frames;
        int line = 0;
        std::string
            name; // click, press, type, scroll: the object; screenshot, state, clipboard: the file
        std::string text;  // type: the text
        double number = 0; // tap, frames: a count; wait, away: seconds; scroll: the value;
                           // fps: frames a second

        // The command as a script line, which Parse reads back as this command.
        std::string Line() const;
    };

    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    [[nodiscard]] static PlayScript Parse(std::istream& in);
    [[nodiscard]] static PlayScript ParseFile(const std::filesystem::path& path);

    const std::vector<Command>& commands() const noexcept { return m_commands; }

private:
    [[nodiscard]] static Command ParseLine(const std::string& line, int number);

    std::vector<Command> m_commands;
};

} // namespace tessivane
