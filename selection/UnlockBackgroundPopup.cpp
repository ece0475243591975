/*
 * Fills the popup with one background and turns a press on its unlock button into a request for a
 * rewarded video. Init has to run before that press, as it stores the id the request is built
 * from; the reward then only publishes a message with that id.
 */
#include "selection/UnlockBackgroundPopup.h"

#include "ads/AdsHelper.h"
#include "catalogue/UnlockBackground.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "platform/events/EventBroker.h"

void UnlockBackgroundPopup::Init(const BackgroundConfig& config) {
  _bgId = config.id;
  if (bgImage != nullptr) {
    bgImage->sprite = config.UISprite;
    bgImage->SetNativeSize();
  }
}

void UnlockBackgroundPopup::OnFirstFrame() {
  platform::Component::OnFirstFrame();
  _popupRef = Object().GetComponent<platform::PopupContainer>();
  if (closeButton != nullptr) {
    closeButton->onPointerUp.AddListener([this] {
      if (_popupRef != nullptr) _popupRef->Hide();
    });
  }
  if (unlockButton != nullptr) unlockButton->onPointerUp.AddListener([this] { OnUnlock(); });
}

void UnlockBackgroundPopup::OnUnlock() {
  // The reward comes after the popup has gone; it carries the id, not the popup.
  const int bgId = _bgId;
  // The id is added to a base code, so background 3 asks with UNLOCK_BG_ADS_REQUEST_CODE + 3.
  ServiceLocator::Instance().Resolve<AdsHelper>().ShowVideoAds(
      GameConstants::UNLOCK_BG_ADS_REQUEST_CODE + bgId, [bgId] {
        UnlockBackground message;
        message.bgId = bgId;
        platform::EventBroker::Default().Publish(message);
      });
  if (_popupRef != nullptr) _popupRef->Hide();
}
