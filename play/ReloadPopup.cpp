/*
 * On the first frame it attaches itself to the popup container on its own object, and without one
 * nothing is wired. The start of showing and of hiding each lead to an advertisement swap, and
 * only the first button leads to Reload. Reload ends with Hide, so a press also goes through the
 * hiding path.
 */
#include "play/ReloadPopup.h"

#include "ads/AdsHelper.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/Transform.h"
#include "platform/events/MessageHub.h"
#include "platform/ui/Widgets.h"
#include "play/ReloadGunEvent.h"
#include "shell/PopupAdsHooks.h"

void ReloadPopup::OnFirstFrame() {
  platform::Component::OnFirstFrame();
  refPopup = Object().GetComponent<platform::PopupContainer>();
  if (refPopup == nullptr) return;
  refPopup->onShowBegin.AddListener([this] { OnShowBegin(); });
  refPopup->onHideBegin.AddListener([this] { OnHideBegin(); });
  if (!refPopup->buttons.empty() && refPopup->buttons.front() != nullptr)
    refPopup->buttons.front()->onPointerUp.AddListener([this] { Reload(); });
}

void ReloadPopup::OnShowBegin() { PopupAdsHooks::SwapBannerForReloadRect(); }

void ReloadPopup::OnHideBegin() { PopupAdsHooks::SwapReloadRectForBanner(); }

void ReloadPopup::Reload() {
  // The callback is empty, so nothing here waits for the advertisement: the message and the hiding
  // follow at once.
  ServiceLocator::Instance().Resolve<AdsHelper>().ShowInterAds(GameConstants::RELOAD_ADS_REQUEST_CODE, [] {});
  ServiceLocator::Instance().Resolve<platform::MessageHub>().Publish(ReloadGunEvent(this));
  if (refPopup != nullptr) refPopup->Hide();
}

void ReloadPopup::SetKeyTerm(const std::vector<std::string>& keys) {
  platform::LocalizedText* const targets[] = {_titleLocalize, _messageLocalize, _buttonLocalize};
  // Two keys set title and message only; keys after the third are ignored.
  for (std::size_t i = 0; i < keys.size() && i < 3; ++i)
    if (targets[i] != nullptr) targets[i]->SetTerm(keys[i]);
}

void ReloadPopup::SetGunVisual(const SoundConfig& gunConfig) {
  if (imageItem == nullptr) return;
  imageItem->sprite = gunConfig.iconBtn;
  if (auto* transform = imageItem->Object().GetComponent<platform::Transform>())
    transform->localEulerAngles = {0, 180, 90};
  // Comes after the sprite is set, because the native size is taken from it.
  imageItem->SetNativeSize();
}
