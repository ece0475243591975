/*
 * Keeps a background grid in step with the store. BuildListCopy takes the records and the selected
 * id, FillRow passes both to each row the list asks for, and store messages trigger reloads while
 * the controller is enabled. The list copy itself is not rebuilt by those messages.
 */
#include "selection/BackgroundGridController.h"

#include <string>

#include "catalogue/BackgroundDataController.h"
#include "catalogue/OnBackgroundUnlocked.h"
#include "catalogue/RefreshBackground.h"
#include "foundation/DLog.h"
#include "foundation/ServiceLocator.h"
#include "platform/events/EventBroker.h"
#include "platform/events/FrameTimer.h"

namespace {
BackgroundDataController& Store() { return ServiceLocator::Instance().Resolve<BackgroundDataController>(); }
}  // namespace

void BackgroundGridController::FillRow(BackgroundRowView& row, int first) {
  static const ListCopy kNone;
  row.SetData(first, _data ? *_data : kNone, _selectedBackgroundId);
}

void BackgroundGridController::OnEnabled() {
  GridListController::OnEnabled();
  auto& broker = platform::EventBroker::Default();
  // The reload runs a frame after the message, when the controller may already be destroyed; the
  // reference is checked then instead of trusting a raw pointer.
  const platform::Ref<BackgroundGridController> self(this);
  CompositeDisposable().Add(broker.Subscribe<OnBackgroundUnlocked>([self](const OnBackgroundUnlocked&) {
    platform::FrameTimer::After(1, [self] {
      if (BackgroundGridController* live = self.Get()) live->ReloadList();
    });
  }));
  CompositeDisposable().Add(broker.Subscribe<RefreshBackground>([this](const RefreshBackground&) {
    _selectedBackgroundId = Store().CurrentBackground();
    ReloadList();
  }));
}

void BackgroundGridController::OnDisabled() {
  GridListController::OnDisabled();
  // Drops both subscriptions but keeps the group, which the next enable fills again; without this
  // each enable would add a second set of reloads.
  if (_compositeDisposable) _compositeDisposable->Clear();
}

void BackgroundGridController::BuildListCopy() {
  auto& store = Store();
  const auto& configs = store.GetBackgroundConfigs();
  DLog::Log("Total: " + std::to_string(configs.size()));
  _data = ListCopy(configs.begin(), configs.end());
  _selectedBackgroundId = store.CurrentBackground();
}

void BackgroundGridController::ReloadList() {
  if (platform::RecyclingList* list = scroller.Get()) list->ReloadData(0);
}
