/*
 * Holds application-level settings and deep-link listeners for the current runtime, and reports
 * its screen size. Everything except the screen size lives in one ApplicationState facility, so
 * each runtime has its own values. Subscribing returns a Disposable that removes the listener
 * again, and activating a link delivers it to the listeners without changing the stored launch
 * link.
 */
#include "platform/device/Application.h"

#include <memory>

#include "platform/core/Runtime.h"
#include "platform/events/SubscriberList.h"

namespace platform {
namespace {

struct ApplicationState {
  std::optional<std::string> launchLink;
  // Shared so that subscriptions can refer to the list weakly and a running delivery can keep it
  // alive.
  std::shared_ptr<SubscriberList<std::string>> listeners = std::make_shared<SubscriberList<std::string>>();
  std::uint64_t nextId = 1;
  std::optional<int> targetFrameRate;  // the rate last asked for, before the runtime takes it up
  std::string streamingAssetsFolder;
  std::string temporaryCacheFolder;
};

ApplicationState& CurrentState() { return Runtime::Current().Facility<ApplicationState>(); }

}  // namespace

std::optional<std::string> Application::LaunchLink() { return CurrentState().launchLink; }

void Application::SetLaunchLink(std::optional<std::string> link) {
  CurrentState().launchLink = std::move(link);
}

Disposable Application::OnDeepLinkActivated(std::function<void(const std::string&)> listener) {
  ApplicationState& links = CurrentState();
  // Each subscription gets a fresh id, so disposing of one leaves the others in place, even if the
  // same function was added twice.
  const std::uint64_t id = links.nextId++;
  links.listeners->Add(id, std::move(listener));
  // A Disposable may outlive the runtime's state; once the list is gone, disposing does nothing.
  std::weak_ptr<SubscriberList<std::string>> list = links.listeners;
  return Disposable::Create([list, id] {
    if (auto l = list.lock()) l->Remove(id);
  });
}

void Application::ActivateDeepLink(const std::string& url) {
  // The list outlives a delivery even if the runtime's facilities go meanwhile.
  const auto listeners = CurrentState().listeners;
  listeners->Deliver(url);
}

void Application::SetTargetFrameRate(int framesPerSecond) {
  // Zero and negative rates are ignored and the previous rate stays in force.
  if (framesPerSecond <= 0) return;
  CurrentState().targetFrameRate = framesPerSecond;
  Runtime::Current().SetTargetFrameRate(framesPerSecond);
}

int Application::TargetFrameRate() {
  // Reports the requested rate at once, and falls back to the runtime's own rate until one has
  // been set here.
  return CurrentState().targetFrameRate.value_or(Runtime::Current().TargetFrameRate());
}

std::string Application::StreamingAssetsFolder() { return CurrentState().streamingAssetsFolder; }
void Application::SetStreamingAssetsFolder(std::string folder) {
  CurrentState().streamingAssetsFolder = std::move(folder);
}
std::string Application::TemporaryCacheFolder() { return CurrentState().temporaryCacheFolder; }
void Application::SetTemporaryCacheFolder(std::string folder) {
  CurrentState().temporaryCacheFolder = std::move(folder);
}

int Display::Width() { return Runtime::Current().ScreenWidth(); }
int Display::Height() { return Runtime::Current().ScreenHeight(); }

}  // namespace platform
