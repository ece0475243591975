// The script commands that act on the UI: the back key, waiting for a view or popup, and a dump of
// the UI tree.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "player/Trace.h"

namespace player {

// Runs `line` (comment already removed) when it is one of these commands and answers true; `error`
// is then set when the command failed. Answers false for any other command.
//   back                          the back key (subject to its short cool-down)
//   until visible NAME [SECONDS]  steps frames until the view or popup NAME has finished showing;
//                                 after SECONDS of simulated time (60 by default) it fails
//   dump                          one `dump` line per active object: indented name, the state of
//                                 its view or popup, its text, its toggle state, its dropdown's
//                                 choice, its input field's text as shown, the sprite its image or
//                                 renderer shows, its raw image's texture (a camera's device and
//                                 whether it plays), its skeleton's current animation; then one
//                                 line with the current language
// `stepFrame` steps one frame (with the runner's pacing); false when the player is stopping, which
// ends a wait without an error.
bool RunUiCommand(std::string_view line, Trace& trace, const std::function<bool()>& stepFrame,
                  std::string& error);

// Writes `ui show|visible|hide|hidden NAME` for every view and popup event from now on.
void TraceUiEvents(Trace& trace);

}  // namespace player
