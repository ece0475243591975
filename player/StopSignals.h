// The signals that end the player in good order (SIGINT, SIGTERM, SIGHUP): the handler only notes
// the signal; the frame loop stops at the end of the current frame and the pending saves are written.
#pragma once

namespace player {

// Process-wide, from main. A blocking read of the commands is interrupted rather than resumed, so a
// player waiting for its next line stops too.
void InstallStopSignals();

// The signal that asked the player to stop, or 0.
int StopSignal();

// A descriptor that becomes readable once a stop signal has come (the handler writes to a pipe), for
// a wait on input to watch beside it: a signal landing between a look at StopSignal() and the wait
// still ends the wait. -1 when the handlers are not installed.
int StopSignalWakeFd();

}  // namespace player
