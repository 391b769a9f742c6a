/*
 * Turns a request to end the process into a flag for the program to poll: the handler just stores
 * to closeSignalled, and closeSignalReceived reads it from ordinary code.
 */
#include "platform/sdl/close_signals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace platform {
namespace {

volatile std::sig_atomic_t closeSignalled = 0;

void closeOnSignal(int) {
    closeSignalled = 1;
}

}  // namespace

#ifdef _WIN32
// Windows has no sigaction and no SIGHUP; Ctrl+C in a console arrives as SIGINT.
void catchCloseSignals() {
    for (const int signal : {SIGINT, SIGTERM}) {
        const auto previous = std::signal(signal, closeOnSignal);
        // std::signal reveals the earlier handler only by replacing it, so one that was not the
        // default is put back afterwards.
        if (previous != SIG_DFL && previous != SIG_ERR) std::signal(signal, previous);
    }
}
#else
void catchCloseSignals() {
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction now {};
        if (sigaction(signal, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = closeOnSignal;
        sigemptyset(&action.sa_mask);
        sigaction(signal, &action, nullptr);
    }
}
#endif

bool closeSignalReceived() {
    return closeSignalled != 0;
}

}  // namespace platform
