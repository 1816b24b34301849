#pragma once

// QuitSignal: SIGTERM, SIGINT (Ctrl-C in the terminal) and SIGHUP (the
// terminal closed) asking the game to stop. The handler only records the signal; the window's loop
// and the headless runner look at it between frames and end the run the ordinary way, through the
// pause that saves, so a quit from the terminal never loses progress.

namespace tessivane {

class QuitSignal {
public:
    // Installs the handlers for SIGTERM, SIGINT and SIGHUP (SIGHUP stays
    // ignored when it was ignored at start).
    static void Install();
    // The signal received since Install, or 0.
    static int Received() noexcept;
    // Forgets a received signal (tests).
    static void Clear() noexcept;
};

} // namespace tessivane
