// The script commands that act as the Android side: callback, deeplink and answer.
#pragma once

#include <string>
#include <string_view>

namespace player {

// Runs `line` (comment already removed) when it is one of these commands and answers true; `error`
// is then set when the command could not run. Answers false for any other command.
//   callback METHOD [TEXT]      the Android side calls METHOD on the receiver; TEXT is the rest of the line
//   deeplink URL                a link opens the running app
//   answer METHOD [KEY] VALUE   a new result of the stand-in (for calls whose first argument is KEY):
//                               true, false, a 32-bit integer, null (none), a JSON string (which may
//                               hold blanks), or one bare word as a text
bool RunBridgeCommand(std::string_view line, std::string& error);

}  // namespace player
