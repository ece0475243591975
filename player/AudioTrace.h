// Writes `audio play CLIP` and `audio stop` for every start and stop of an audio source, and
// `audio effect CLIP` and `audio effects stop` for every effect the sound-effects manager starts and
// every stop of them all that ended one, from now on.
#pragma once

#include "player/Trace.h"

namespace player {

void TraceAudio(Trace& trace);

}  // namespace player
