// One launch of the whole app for one fuzz input: a fresh runtime on the app's start scene and the
// Android bridge, the saved records held in memory, the input's asset files beside a lighter copy of the
// bundled assets, and a clock that reads the same in every run. With PRANK_FUZZ_TRACE set in the
// environment the player's trace goes to standard error, to see what an input does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class AndroidSide;
}  // namespace platform

namespace fuzzing {

struct LaunchSetup {
  // Stored text by identifier ("setting.data", ...), as the files would hold it. The app ran on this
  // phone before: unless this holds one, the stored notification schedule is the one the first launch
  // made two days earlier. (A first launch schedules the notifications anew, which took a third of an
  // input's time and depends on no input but that record.)
  std::map<std::string, std::string> records;
  // Files of the input's asset folder by path inside it ("Database/SoundDatabase.json"). The folder is
  // searched before the bundled assets, so a catalogue file there is the one read; with
  // `filesAfterBundled` it comes after them, so a localisation table there replaces the bundled one.
  std::map<std::string, std::string> assetFiles;
  bool filesAfterBundled = false;
  std::optional<std::string> launchLink;
  // The answers file of the Android side, applied only when it is valid (as the player's --android).
  std::optional<std::string> answers;
};

// The frames the start-up takes to show the category list (on a device that answers at once), and a
// few more.
inline constexpr int kStartUpFrames = 70;

// The answers of an Android side that is online, has finished the consent flow and has every
// advertisement ready, so callbacks meet the flows that wait for them.
std::string ReadyDeviceAnswers();

class AppLaunch {
 public:
  explicit AppLaunch(const LaunchSetup& setup);
  ~AppLaunch();
  AppLaunch(const AppLaunch&) = delete;
  AppLaunch& operator=(const AppLaunch&) = delete;

  void Frames(int count);
  // The Android side calls `method` on the callback receiver; it arrives in the next frame, in the
  // phase where the Android side's callbacks arrive.
  void CallbackNextFrame(std::string method, std::optional<std::string> text);
  // A link opens the running app.
  void DeepLink(const std::string& url);

 private:
  platform::AndroidSide& Side();

  struct Parts;
  std::unique_ptr<Parts> parts_;
  std::vector<std::string> writtenFiles_;
};

// Starts the background store, as the background picker will (nothing in the app starts it yet), lets
// it load, then selects background 1 and unlocks background 2.
void UseBackgroundStore(AppLaunch& app);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The lines of a text, split at '\n'. A line that ends in a backslash goes on in the next one, the
// backslash standing for a line break, so a line can carry a multi-line text.
std::vector<std::string> JoinedLines(std::string_view text);

}  // namespace fuzzing
