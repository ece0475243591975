/*
 * Shows one background in a grid place and turns a tap into either a selection or an unlock offer.
 * The row calls SetData and then RefreshSelectState on every fill, and the tap acts on the record
 * kept from the last fill. A selection is only published as a message; the thumbnail does not move
 * its own marker.
 */
#include "selection/BackgroundCellView.h"

#include "catalogue/BackgroundDataController.h"
#include "catalogue/SelectBackground.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "platform/events/EventBroker.h"
#include "platform/ui/PopupDatabase.h"
#include "selection/UnlockBackgroundPopup.h"
#include "shell/BehavioursOnShow.h"
#include "shell/PopupStackRegistry.h"

namespace {
BackgroundDataController& Store() { return ServiceLocator::Instance().Resolve<BackgroundDataController>(); }
}  // namespace

void BackgroundCellView::OnFirstFrame() {
  platform::Component::OnFirstFrame();
  if (mainFuncButton != nullptr) mainFuncButton->onPointerClick.AddListener([this] { OnTap(); });
}

void BackgroundCellView::SetData(int index, std::shared_ptr<BackgroundConfig> bgConfig) {
  (void)index;
  _config = std::move(bgConfig);
  if (!_config) {
    if (mainFuncButton != nullptr) mainFuncButton->Object().SetActive(false);
    return;
  }
  if (mainFuncButton != nullptr) mainFuncButton->Object().SetActive(true);
  if (bgImage != nullptr) bgImage->sprite = _config->UISprite;
  // The lock state is read at fill time only, so an unlock becomes visible when the grid reloads.
  if (lockView != nullptr) lockView->SetActive(!Store().IsBackgroundUnlocked(_config->id));
}

// Compares against the record kept by SetData, so it has to run after it; an empty place never
// shows the marker.
void BackgroundCellView::RefreshSelectState(int selectedIndex) {
  if (selectedStateGameObject != nullptr)
    selectedStateGameObject->SetActive(_config != nullptr && selectedIndex == _config->id);
}

void BackgroundCellView::OnTap() {
  if (!_config) return;
  // Asked again at the tap, so the choice does not depend on the overlay drawn at the last fill.
  if (Store().IsBackgroundUnlocked(_config->id)) {
    SelectBackground message;
    message.BackgroundId = _config->id;
    platform::EventBroker::Default().Publish(message);
    return;
  }
  const auto popup = platform::PopupDatabase::Fetch(GameConstants::UNLOCK_BACKGROUND_POPUP);
  PopupStackRegistry::AddPopupToStack(popup, KeepCurrent(), PopupStackRegistry::kDefaultSortingOrder,
                                      PopupStackRegistry::kDefaultCategory);
  if (popup)
    if (auto* unlock = popup->Object().GetComponent<UnlockBackgroundPopup>()) unlock->Init(*_config);
}
