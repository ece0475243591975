// The app's state that belongs to the process rather than to a runtime: the service registry, the
// popup stacks, the native advertisements' settings, and the switches the app writes as it runs (the log
// switches the root sets, the play view's and the lists' flags, the touch simulation the start-up turns on).
// The build switches (IS_TEST, ADS_OFF, SHOW_LOG) are not state: a new process of the same build has the same
// ones.
#pragma once

// Starts the state as a new process does: an empty registry, no popup stacks, the native
// advertisements' default settings, and every run-time switch as the program declares it. The player's
// start-up and the test fixtures call this, so each new piece of process-wide state is reset in this one
// place.
void ResetProcessState();
