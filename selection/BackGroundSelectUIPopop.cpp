#include "selection/BackGroundSelectUIPopop.h"

#include "foundation/GameConstants.h"
#include "foundation/GameSingleton.h"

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
  BuildListCopy();
}

void BackGroundSelectUIPopop::ActionOnShow() {
  auto& bridge = GameSingleton::Instance().NativeBridge();
  if (!bridge.IsShowReloadAd()) return;
  bridge.HideBanner();
  bridge.ShowRECTAds(GameConstants::MREC_RELOAD_POS);
}

void BackGroundSelectUIPopop::ActionOnHide() {
  auto& bridge = GameSingleton::Instance().NativeBridge();
  if (!bridge.IsShowReloadAd()) return;
  bridge.HideRECTAds();
  bridge.ShowBanner();
}
