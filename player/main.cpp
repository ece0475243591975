// The desktop player's entry point.
#include <iostream>
#include <string>
#include <vector>

#include "player/DesktopPlayer.h"
#include "player/StopSignals.h"

int main(int argc, char** argv) {
  // Comes first so that a stop signal during start-up is already noted instead of ending the
  // process outright.
  player::InstallStopSignals();
  std::vector<std::string> args(argv, argv + argc);
  return player::RunPlayer(args, std::cin, std::cout, std::cerr);
}
