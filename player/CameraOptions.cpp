/*
 * Parses the camera option into device records and connects camera events to the trace. Parsing
 * only returns a value, so a bad list can be rejected before anything is configured.
 */
#include "player/CameraOptions.h"

#include <string>

namespace player {

std::optional<std::vector<platform::CameraDevice>> ParseCameras(std::string_view list) {
  std::vector<platform::CameraDevice> devices;
  if (list == "none") return devices;
  for (;;) {
    const auto comma = list.find(',');
    // Without a comma the count is npos and the whole remainder is taken. An empty word fails, so
    // "back," is rejected on its second pass, while "back,back" gives two devices.
    const std::string_view word = list.substr(0, comma);
    if (word != "back" && word != "front") return std::nullopt;
    devices.push_back({std::string(word), word == "front"});
    if (comma == std::string_view::npos) return devices;
    list.remove_prefix(comma + 1);
  }
}

void TraceCameras(Trace& trace) {
  // The observer holds `trace` by reference, so the trace must outlive it.
  platform::CameraDevices::Current().SetObserver([&trace](platform::CameraEventKind kind,
                                                          const platform::CameraTexture& texture) {
    if (kind == platform::CameraEventKind::Start) {
      trace.Line("camera", "start " + texture.DeviceName() + " " + std::to_string(texture.RequestedWidth()) +
                               "x" + std::to_string(texture.RequestedHeight()) + "@" +
                               std::to_string(texture.RequestedFps()));
    } else {
      trace.Line("camera", "stop " + texture.DeviceName());
    }
  });
}

}  // namespace player
