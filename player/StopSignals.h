// The signals that end the player in good order (SIGINT, SIGTERM, SIGHUP): the handler only notes
// the signal; the frame loop stops at the end of the current frame and the pending saves are written.
#pragma once

namespace player {

// Process-wide, from main. A blocking read of the commands is interrupted rather than resumed, so a
// player waiting for its next line stops too.
void InstallStopSignals();

// The signal that asked the player to stop, or 0.
int StopSignal();

}  // namespace player
