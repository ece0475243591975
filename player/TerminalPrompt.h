// The player at a terminal: the app's time runs while the user reads and types, each line typed is
// run as a command, and a mistake prints its error line without ending the player.
#pragma once

#include <ostream>
#include <sstream>

#include "player/ScriptRunner.h"

namespace player {

// Reads lines from the terminal on standard input with line editing and history, the prompt (and
// `help`'s list) on standard error when it is the terminal, else on the terminal itself. Between
// keystrokes it steps a frame whenever one is due. `trace` is the buffer the session's trace writes
// to: whatever it holds after a frame or a command is moved to `out`, above the prompt and the line
// being typed, which are then drawn again. A process with no terminal to draw on runs the lines as
// they come, with no prompt, and time runs only in the commands.
// Ends on `quit`, the end of input (Ctrl-D) or a stop signal; never on a failed command.
ScriptRunner::Outcome RunTerminalPrompt(ScriptRunner& runner, std::stringstream& trace, std::ostream& out);

}  // namespace player
