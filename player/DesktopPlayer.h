// The desktop player: parses its options, builds the runtime and the start scene, runs the commands.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace player {

// Runs the player with command-line arguments; returns the process exit status (0, or 2 on an error).
int RunPlayer(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace player
