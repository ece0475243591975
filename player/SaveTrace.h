// Writes every saved record to the trace as "save IDENTIFIER CONTENT", on the frame its commit is decided.
#pragma once

#include "player/Trace.h"

namespace player {

// For the current runtime's save store; the trace must outlive the runtime.
void TraceSaves(Trace& trace);

}  // namespace player
