#include "platform/sdl/ending_signal.h"

#ifndef _WIN32

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace morvik {
namespace {

volatile std::sig_atomic_t firstSignal = 0;

// SDL's handler of SIGTERM, which asks for the quit event at the next pump
// of the events; a signal also wakes a wait for them.
struct sigaction sdlQuit {};

bool isHandler(void (*handler)(int)) { return handler != SIG_DFL && handler != SIG_IGN && handler != nullptr; }

void noteSignal(int number) {
    if (firstSignal == 0) firstSignal = number;
    if (isHandler(sdlQuit.sa_handler)) sdlQuit.sa_handler(SIGTERM);
}

}  // namespace

void catchEndingSignals() {
    struct sigaction current {};
    if (::sigaction(SIGTERM, nullptr, &current) != 0 || current.sa_handler == noteSignal) return;
    // Without SDL's handler (its hint turned it off) a signal ends the
    // program as it would without SDL.
    if ((current.sa_flags & SA_SIGINFO) != 0 || !isHandler(current.sa_handler)) return;
    sdlQuit = current;
    struct sigaction ours {};
    ours.sa_handler = noteSignal;
    sigemptyset(&ours.sa_mask);
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(number, &ours, nullptr);
}

int endingSignal() { return firstSignal; }

}  // namespace morvik

#else

namespace morvik {

// On Windows SDL turns Ctrl+C into the quit event itself.
void catchEndingSignals() {}
int endingSignal() { return 0; }

}  // namespace morvik

#endif
