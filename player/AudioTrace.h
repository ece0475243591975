// Writes `audio play CLIP` and `audio stop` for every start and stop of an audio source from now on.
#pragma once

#include "player/Trace.h"

namespace player {

void TraceAudio(Trace& trace);

}  // namespace player
