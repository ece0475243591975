/*
 * Tracks which camera textures are playing and tells the runtime's observer when one starts or
 * stops. A texture holds only its device's name and looks it up in the current device list when
 * Play is called, so a list changed after construction counts at the next start.
 */
#include "platform/device/Camera.h"

#include <algorithm>

#include "platform/core/EngineLog.h"
#include "platform/core/Runtime.h"

namespace platform {

CameraDevices::CameraDevices() : devices_{{"back", false}, {"front", true}} {}

CameraDevices& CameraDevices::Current() { return Runtime::Current().Facility<CameraDevices>(); }

bool CameraDevices::Has(const std::string& name) const {
  return std::any_of(devices_.begin(), devices_.end(),
                     [&name](const CameraDevice& d) { return d.name == name; });
}

void CameraDevices::Notify(CameraEventKind kind, const CameraTexture& texture) const {
  if (observer_) observer_(kind, texture);
}

CameraTexture::CameraTexture(std::string deviceName, int requestedWidth, int requestedHeight,
                             int requestedFps)
    : deviceName_(std::move(deviceName)),
      requestedWidth_(requestedWidth),
      requestedHeight_(requestedHeight),
      requestedFps_(requestedFps) {}

void CameraTexture::Play() {
  if (playing_) return;
  auto& devices = CameraDevices::Current();
  if (!devices.Has(deviceName_)) {
    EngineLog::Error("CameraTexture: no camera device named " + deviceName_);
    return;
  }
  // Set before the notice, so the observer reads IsPlaying() as true.
  playing_ = true;
  devices.Notify(CameraEventKind::Start, *this);
}

// Needs no device lookup, so a texture whose device has left the list can still be stopped.
void CameraTexture::Stop() {
  if (!playing_) return;
  playing_ = false;
  // A texture kept past its runtime has no one left to tell.
  if (Runtime::HasCurrent()) CameraDevices::Current().Notify(CameraEventKind::Stop, *this);
}

}  // namespace platform
