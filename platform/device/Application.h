// What the app reads of its application and display: playing state, the target frame rate, the screen
// size, the link that started the app and the event of a link that opens it while it runs, and its
// streaming-assets and temporary-cache folders.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/events/Disposable.h"

namespace platform {

struct Application {
  // The headless runtime always plays the app; there is no editor edit mode.
  static bool IsPlaying() { return true; }

  // The link that started the app; none (or empty) when no link started it.
  static std::optional<std::string> LaunchLink();
  // Set by the player before the start scene is built.
  static void SetLaunchLink(std::optional<std::string> link);

  // Listeners run on the main thread, in the order they were added, when a link opens the running app.
  static Disposable OnDeepLinkActivated(std::function<void(const std::string&)> listener);
  // A link opens the running app (the player's input).
  static void ActivateDeepLink(const std::string& url);

  // The frame rate asked for, read back at once; the frame interval follows it from the next frame step.
  static void SetTargetFrameRate(int framesPerSecond);
  static int TargetFrameRate();

  // The engine's simulation of mouse events from touches; headless, only a switch that start-up sets.
  static inline bool simulateMouseWithTouches = false;

  // The folder of files shipped with the app as they are (on a phone, inside the package, where it
  // is a link with "://"), and the app's own folder for files it may throw away. Both are set by the
  // player before the start scene is built; empty until then.
  static std::string StreamingAssetsFolder();
  static void SetStreamingAssetsFolder(std::string folder);
  static std::string TemporaryCacheFolder();
  static void SetTemporaryCacheFolder(std::string folder);
};

struct Display {
  static int Width();
  static int Height();
};

}  // namespace platform
