#pragma once
// The signals that end a window's run from outside: SIGINT, SIGTERM, and
// SIGHUP when its terminal closes. Each arrives as the window's quit event,
// as SDL makes of the first two, so that the run ends as when the window is
// closed (a recording completed); and which one came is known afterwards, so
// that the program does not end as if it had been asked to with Esc.

namespace morvik {

// Once SDL's events have started, whose handler it takes over.
void catchEndingSignals();

// The signal that arrived first, or 0 when none did.
int endingSignal();

}  // namespace morvik
