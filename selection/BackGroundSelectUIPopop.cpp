/*
 * Connects the popup's show and hide events to list reloads and the advertisement swap, then takes
 * the list copy once.
 */
#include "selection/BackGroundSelectUIPopop.h"

#include "shell/PopupAdsHooks.h"

void BackGroundSelectUIPopop::OnFirstFrame() {
  BackgroundGridController::OnFirstFrame();
  popupRef = Object().GetComponent<platform::PopupContainer>();
  if (popupRef != nullptr) popupRef->onShowBegin.AddListener([this] { ReloadList(); });
  if (closeButton != nullptr) {
    closeButton->onPointerUp.AddListener([this] {
      if (popupRef != nullptr) popupRef->Hide();
    });
  }
  if (popupRef != nullptr) {
    popupRef->onShowBegin.AddListener([this] { ActionOnShow(); });
    popupRef->onHideBegin.AddListener([this] { ActionOnHide(); });
  }
  // Until this runs the grid reports zero rows; reloads on later shows reuse this copy rather than
  // taking the store's list again.
  BuildListCopy();
}

void BackGroundSelectUIPopop::ActionOnShow() { PopupAdsHooks::SwapBannerForReloadRect(); }

void BackGroundSelectUIPopop::ActionOnHide() { PopupAdsHooks::SwapReloadRectForBanner(); }
