// The phone's cameras: the list of camera devices with their front-facing flags, and live camera
// textures that deliver a device's picture while they play. Headless, so no picture arrives: a
// texture's device, its requested size and rate and whether it plays are what the app and the tests
// read.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/data/Asset.h"

namespace platform {

struct CameraDevice {
  std::string name;
  bool isFrontFacing = false;
};

class CameraTexture;

enum class CameraEventKind { Start, Stop };

// One per runtime. Rules:
// - The device list is what the phone reports, in its order; it may be empty. Until a test or the
//   player sets it, it holds one back camera "back" and one front camera "front".
// - The one observer sees every start and stop of every camera texture.
class CameraDevices {
 public:
  using Observer = std::function<void(CameraEventKind, const CameraTexture&)>;

  CameraDevices();
  static CameraDevices& Current();

  const std::vector<CameraDevice>& Devices() const { return devices_; }
  void SetDevices(std::vector<CameraDevice> devices) { devices_ = std::move(devices); }
  bool Has(const std::string& name) const;

  void SetObserver(Observer observer) { observer_ = std::move(observer); }

 private:
  friend class CameraTexture;
  void Notify(CameraEventKind kind, const CameraTexture& texture) const;

  std::vector<CameraDevice> devices_;
  Observer observer_;
};

// A device's live picture. Rules:
// - The requested width, height and rate are requests only; they are kept as given.
// - Play starts the picture: it plays from then until Stop. Playing one that plays, or stopping one
//   that does not, does nothing. A device the list no longer holds cannot start: an error line
//   names it and the texture stays stopped.
// - Use it on the main thread of the runtime whose devices it names.
class CameraTexture : public Asset {
 public:
  CameraTexture(std::string deviceName, int requestedWidth, int requestedHeight, int requestedFps);

  const std::string& DeviceName() const { return deviceName_; }
  int RequestedWidth() const { return requestedWidth_; }
  int RequestedHeight() const { return requestedHeight_; }
  int RequestedFps() const { return requestedFps_; }

  void Play();
  void Stop();
  bool IsPlaying() const { return playing_; }

 private:
  std::string deviceName_;
  int requestedWidth_;
  int requestedHeight_;
  int requestedFps_;
  bool playing_ = false;
};

}  // namespace platform
