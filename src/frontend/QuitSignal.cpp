#include "frontend/QuitSignal.hpp"

#include <csignal>

namespace tessivane {

namespace {

volatile std::sig_atomic_t g_received = 0;

extern "C" void RecordQuitSignal(int signal) {
    g_received = signal;
}

} // namespace

void QuitSignal::Install() {
    std::signal(SIGTERM, RecordQuitSignal);
    std::signal(SIGINT, RecordQuitSignal);
    // The terminal closing: unless the game was started to outlive it
    // (nohup leaves SIGHUP ignored), it ends the run as SIGTERM does.
    if (std::signal(SIGHUP, RecordQuitSignal) == SIG_IGN) {
        std::signal(SIGHUP, SIG_IGN);
    }
}

int QuitSignal::Received() noexcept {
    return g_received;
}

void QuitSignal::Clear() noexcept {
    g_received = 0;
}

} // namespace tessivane
