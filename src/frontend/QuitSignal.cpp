/*
 * Keeps the number of the last SIGTERM or SIGINT in one flag that the handler writes and ordinary
 * code polls and resets.
 */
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
}

int QuitSignal::Received() noexcept {
    return g_received;
}

void QuitSignal::Clear() noexcept {
    g_received = 0;
}

} // namespace tessivane
