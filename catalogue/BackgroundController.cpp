/*
 * Keeps one image in step with the background store. Both messages it listens to end in Refresh,
 * which asks the store for the selected number, looks up its picture and puts it on the image. A
 * changed selection refreshes at once, finished loading one frame later.
 */
#include "catalogue/BackgroundController.h"

#include "catalogue/BackgroundDataController.h"
#include "catalogue/RefreshBackground.h"
#include "foundation/DLog.h"
#include "foundation/ServiceLocator.h"
#include "platform/events/EventBroker.h"
#include "platform/events/FrameTimer.h"

namespace Scipts::CustomViews::PickBackgroundViews::Views {

void BackgroundController::OnEnabled() {
  Component::OnEnabled();
  if (!_compositeDisposable) _compositeDisposable = std::make_unique<platform::DisposableGroup>();
  auto& broker = platform::EventBroker::Default();
  _compositeDisposable->Add(
      broker.Subscribe<LoadingEvents>([this](const LoadingEvents& event) { OnLoadingEvent(event); }));
  _compositeDisposable->Add(
      broker.Subscribe<RefreshBackground>([this](const RefreshBackground&) { Refresh(); }));
}

void BackgroundController::OnDisabled() {
  Component::OnDisabled();
  // Clearing keeps the group for the next enabling.
  if (_compositeDisposable) _compositeDisposable->Clear();
}

void BackgroundController::OnLoadingEvent(const LoadingEvents& event) {
  if (event.key != LoadingKey::BackgroundData) return;
  DLog::Log("BackgroundController");
  // The timer is not one of the view's subscriptions; it only has to find the view still there.
  platform::Ref<BackgroundController> self = this;
  // Data announced in one frame is shown in the next. Disabling the view in between does not
  // cancel the timer, so Refresh still runs.
  platform::FrameTimer::After(1, [self] {
    if (self) self->Refresh();
  });
}

void BackgroundController::Refresh() {
  auto& store = ServiceLocator::Instance().Resolve<BackgroundDataController>();
  // The store sends both messages only once catalogue and saved record are in place, so the lookup
  // has a catalogue to search.
  const auto config = store.GetBackgroundConfig(store.CurrentBackground());
  if (config && bgImage != nullptr) bgImage->sprite = config->sprite;
}

}  // namespace Scipts::CustomViews::PickBackgroundViews::Views
