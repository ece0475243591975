// What the app reads of its application and display: playing state and the screen size.
#pragma once

namespace platform {

struct Application {
  // The headless runtime always plays the app; there is no editor edit mode.
  static bool IsPlaying() { return true; }
};

struct Display {
  static int Width();
  static int Height();
};

}  // namespace platform
