/*
 * Offers one locked sound: Init copies its type and id and dresses the popup, and a press on
 * unlock builds a rewarded video request from those two values. When the reward arrives, the gun
 * data controller unlocks that sound and an analytics event follows. The registration function
 * builds the popup's object tree in code and fills the same fields that Init and the first-frame
 * set-up read.
 */
#include "selection/UnlockNewWeaponPopup.h"

#include "ads/AdsHelper.h"
#include "ads/AnalyticHelper.h"
#include "catalogue/GunDataController.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/Transform.h"
#include "platform/ui/Localization.h"
#include "platform/ui/PopupDatabase.h"

void UnlockNewWeaponPopup::Init(const SoundConfig& config) {
  _gunId = config.id;
  _type = config.type;
  // The term joins type name and id, so id 7 ends in "_7" after the type's name. A text without a
  // LocalizedText keeps what it shows.
  if (gunName != nullptr)
    if (auto* localize = gunName->Object().GetComponent<platform::LocalizedText>())
      localize->SetTerm("key_gun_name_" + SoundTypeName(config.type) + "_" + std::to_string(config.id));
  if (gunVisual != nullptr) {
    gunVisual->sprite = config.iconBtn;
    // The rotation is assigned, not added, so a second Init leaves the picture at the same angle.
    if (auto* transform = gunVisual->Object().GetComponent<platform::Transform>())
      transform->localEulerAngles = {180, 0, -90};
    gunVisual->SetNativeSize();
  }
}

void UnlockNewWeaponPopup::OnFirstFrame() {
  platform::Component::OnFirstFrame();
  _popupRef = Object().GetComponent<platform::PopupContainer>();
  if (closeButton != nullptr)
    closeButton->onPointerUp.AddListener([this] {
      if (_popupRef != nullptr) _popupRef->Hide();
    });
  if (unlockButton != nullptr) unlockButton->onPointerUp.AddListener([this] { OnUnlock(); });
}

void UnlockNewWeaponPopup::OnUnlock() {
  // The popup is gone when the reward comes: the reward keeps the sound's identity itself.
  const SoundType type = _type;
  const int id = _gunId;
  // The request code is built from the id alone; the type reaches the reward through the capture.
  ServiceLocator::Instance().Resolve<AdsHelper>().ShowVideoAds(
      GameConstants::UNLOCK_GUN_ADS_REQUEST_CODE + id, [type, id] {
        auto& services = ServiceLocator::Instance();
        services.Resolve<GunDataController>().OnUnlockNewGun(type, id);
        services.Resolve<AnalyticHelper>().UnlockGunEvent(std::to_string(id));
      });
  if (_popupRef != nullptr) _popupRef->Hide();
}

void RegisterUnlockNewWeaponPopup() {
  platform::PopupDatabase::Register(GameConstants::POPUP_UNLOCK_NAME, [](platform::SceneObject& root) {
    root.AddComponent<platform::RectTransform>();
    root.AddComponent<platform::Canvas>();
    auto& popup = root.AddComponent<platform::PopupContainer>();
    popup.showSeconds = 0.2;
    popup.hideSeconds = 0.2;
    auto& unlock = root.AddComponent<UnlockNewWeaponPopup>();
    auto& scene = root.GetScene();
    const auto child = [&](const char* name) -> platform::SceneObject& {
      auto& object = scene.CreateObject(name, &root);
      object.AddComponent<platform::RectTransform>();
      return object;
    };
    unlock.closeButton = &child("closeButton").AddComponent<platform::Button>();
    unlock.unlockButton = &child("unlockButton").AddComponent<platform::Button>();
    auto& name = child("gunName");
    unlock.gunName = &name.AddComponent<platform::Text>();
    // Init looks for this component on the object that holds gunName; without it the sound's name
    // would not be set.
    name.AddComponent<platform::LocalizedText>();
    unlock.gunVisual = &child("gunVisual").AddComponent<platform::Image>();
    popup.buttons = {unlock.closeButton, unlock.unlockButton};
  });
}
