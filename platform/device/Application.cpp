#include "platform/device/Application.h"

#include <memory>

#include "platform/core/Runtime.h"
#include "platform/events/SubscriberList.h"

namespace platform {
namespace {

struct Links {
  std::optional<std::string> launchLink;
  std::shared_ptr<SubscriberList<std::string>> listeners = std::make_shared<SubscriberList<std::string>>();
  std::uint64_t nextId = 1;
};

Links& CurrentLinks() { return Runtime::Current().Facility<Links>(); }

}  // namespace

std::optional<std::string> Application::LaunchLink() { return CurrentLinks().launchLink; }

void Application::SetLaunchLink(std::optional<std::string> link) {
  CurrentLinks().launchLink = std::move(link);
}

Disposable Application::OnDeepLinkActivated(std::function<void(const std::string&)> listener) {
  Links& links = CurrentLinks();
  const std::uint64_t id = links.nextId++;
  links.listeners->Add(id, std::move(listener));
  std::weak_ptr<SubscriberList<std::string>> list = links.listeners;
  return Disposable::Create([list, id] {
    if (auto l = list.lock()) l->Remove(id);
  });
}

void Application::ActivateDeepLink(const std::string& url) {
  // The list outlives a delivery even if the runtime's facilities go meanwhile.
  const auto listeners = CurrentLinks().listeners;
  listeners->Deliver(url);
}

int Display::Width() { return Runtime::Current().ScreenWidth(); }
int Display::Height() { return Runtime::Current().ScreenHeight(); }

}  // namespace platform
