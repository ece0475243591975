/*
 * Connects the settings popup's toggles to the rest of the app through events. Each showing loads
 * the stored values into the toggles, and each toggle change is logged and published as its own
 * event; sound is also applied directly to the effects and the play view. The advertisement
 * placements follow the container's show and hide events, with isShowingBanner carrying the
 * captured state from one to the other.
 */
#include "shell/SettingPopup.h"

#include "foundation/DLog.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "foundation/SettingController.h"
#include "foundation/ToggleEvents.h"
#include "platform/device/SoundEffects.h"
#include "platform/events/EventBroker.h"
#include "platform/ui/PopupDatabase.h"
#include "play/GamePlaySound.h"
#include "shell/BehavioursOnShow.h"
#include "shell/PopupAdsHooks.h"
#include "shell/PopupStackRegistry.h"

void SettingPopup::OnCreated() {
  platform::Component::OnCreated();
  popupRef = Object().GetComponent<platform::PopupContainer>();
  if (popupRef != nullptr) {
    popupRef->onShowBegin.AddListener([this] { OnVisible(); });
    // The native view goes only when hiding has ended, whereas the placements captured at show
    // come back as hiding begins, through the listener added in OnFirstFrame.
    popupRef->onHideEnd.AddListener([this] { OnHide(); });
  }
  if (closeButton != nullptr) {
    closeButton->onPointerUp.AddListener([this] {
      if (popupRef != nullptr) popupRef->Hide();
    });
  }
  // Every assignment runs its handler, so each showing republishes the stored values.
  const auto wire = [](platform::Toggle* toggle, auto handler) {
    // A toggle that the asset does not provide is skipped, and the others still work.
    if (toggle == nullptr) return;
    // Each listener keeps its own copy of the handler, which holds only the popup pointer, so
    // nothing refers to this function's locals after it returns.
    toggle->onTurnedOn.AddListener([handler] { handler(true); });
    toggle->onTurnedOff.AddListener([handler] { handler(false); });
  };
  wire(soundToggle, [this](bool isOn) { OnSoundToggle(isOn); });
  wire(vibrationToggle, [this](bool isOn) { OnVibrationToggle(isOn); });
  wire(flashToggle, [this](bool isOn) { OnFlashToggle(isOn); });
}

void SettingPopup::OnFirstFrame() {
  platform::Component::OnFirstFrame();
  if (popupRef == nullptr) return;
  popupRef->onShowBegin.AddListener([this] { ActionOnShow(); });
  popupRef->onHideBegin.AddListener([this] { ActionOnHide(); });
}

void SettingPopup::OpenLanguagePopup() {
  PopupStackRegistry::AddPopupToStack(platform::PopupDatabase::Fetch(GameConstants::LANGUAGE_POPUP),
                                      KeepCurrent(), PopupStackRegistry::kDefaultSortingOrder,
                                      PopupStackRegistry::kDefaultCategory);
}

void SettingPopup::OnVisible() {
  auto& settings = ServiceLocator::Instance().Resolve<SettingController>();
  // These assignments run the three handlers, so the sound line also reapplies the mute state to
  // the effects and to the play view's source.
  if (soundToggle != nullptr) soundToggle->SetIsOn(settings.IsSoundOn());
  if (vibrationToggle != nullptr) vibrationToggle->SetIsOn(settings.IsVibrateOn());
  if (flashToggle != nullptr) flashToggle->SetIsOn(settings.IsFlashOn());
  ShowNativeView();
}

void SettingPopup::OnHide() { HideNativeView(); }

void SettingPopup::ActionOnShow() { isShowingBanner = PopupAdsHooks::CaptureBannerThenShowRect(); }

void SettingPopup::ActionOnHide() { PopupAdsHooks::RestoreCoveredAds(isShowingBanner); }

void SettingPopup::ShowNativeView() { PopupAdsHooks::ShowNativeView(nativeView); }

void SettingPopup::HideNativeView() { PopupAdsHooks::HideNativeView(nativeView); }

void SettingPopup::OnSoundToggle(bool isOn) {
  DLog::Log(std::string(isOn ? "Sound On" : "Sound Off"));
  ToggleSoundEvent message;
  message.IsOn = isOn;
  platform::EventBroker::Default().Publish(message);
  // The mute calls take the opposite sense of the toggle: isOn true passes false here and to
  // OnOffSound below.
  platform::SoundEffects::Current().SetEffectsMuted(!isOn);
  // The play view's source exists once its view has loaded; until then there is nothing to mute.
  if (GamePlaySound* sound = GamePlaySound::Instance.Get()) sound->OnOffSound(!isOn);
}

void SettingPopup::OnVibrationToggle(bool isOn) {
  DLog::Log(std::string(isOn ? "Vibration On" : "Vibration Off"));
  ToggleVibrateEvent message;
  message.IsOn = isOn;
  platform::EventBroker::Default().Publish(message);
}

void SettingPopup::OnFlashToggle(bool isOn) {
  DLog::Log(std::string(isOn ? "flashToggle On" : "flashToggle Off"));
  ToggleFlashEvent message;
  message.IsOn = isOn;
  platform::EventBroker::Default().Publish(message);
}
