/*
 * Wires the two buttons and the popup's show and hide events on the first frame. Either button
 * closes the popup, and the advertisement work is passed on to PopupAdsHooks.
 */
#include "shell/AlertPopup.h"

#include "shell/PopupAdsHooks.h"

void AlertPopup::SetConfirmButton(std::function<void()> actionOnconfirm) {
  // An empty function is left out, because calling it on a press would throw.
  if (confirmButton != nullptr && actionOnconfirm)
    confirmButton->onPointerUp.AddListener(std::move(actionOnconfirm));
}

void AlertPopup::OnFirstFrame() {
  CommonMessagePopup::OnFirstFrame();
  _popupRef = Object().GetComponent<platform::PopupContainer>();
  if (cancelButton != nullptr) cancelButton->onPointerUp.AddListener([this] { Hide(); });
  if (confirmButton != nullptr) confirmButton->onPointerUp.AddListener([this] { Hide(); });
  if (_popupRef == nullptr) return;
  _popupRef->onShowBegin.AddListener([this] { ActionOnShow(); });
  _popupRef->onHideBegin.AddListener([this] { ActionOnHide(); });
}

void AlertPopup::Hide() {
  if (_popupRef != nullptr) _popupRef->Hide();
}

void AlertPopup::ActionOnShow() {
  // The result is kept until the hide begins, where RestoreCoveredAds needs the state found at
  // this showing.
  isShowingBanner = PopupAdsHooks::CaptureBannerThenShowRect();
  ShowNativeView();
}

void AlertPopup::ActionOnHide() {
  PopupAdsHooks::RestoreCoveredAds(isShowingBanner);
  HideNativeView();
}

void AlertPopup::ShowNativeView() { PopupAdsHooks::ShowNativeView(nativeView); }

void AlertPopup::HideNativeView() { PopupAdsHooks::HideNativeView(nativeView); }
