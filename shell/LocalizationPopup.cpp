#include "shell/LocalizationPopup.h"

#include "foundation/DLog.h"
#include "foundation/GameSingleton.h"
#include "foundation/TextForm.h"
#include "platform/ui/Localization.h"
#include "shell/PopupAdsHooks.h"

void LocalizationPopup::OnFirstFrame() {
  platform::Component::OnFirstFrame();
  popupRef = Object().GetComponent<platform::PopupContainer>();
  if (_toggleGroup != nullptr) _toggleGroup->allowSwitchOff = false;
  postInit_ = GameSingleton::Instance().TimingOrGlobal().RunOwned(_PostInit());
  if (popupRef == nullptr) return;
  popupRef->onShowBegin.AddListener([this] { ActionOnShow(); });
  popupRef->onHideBegin.AddListener([this] { ActionOnHide(); });
}

platform::Sequence LocalizationPopup::_PostInit() {
  co_yield platform::kNextFrame;
  DLog::Log(std::string("~~~~~~~~~~~~~ _PostInit"));
  const std::string currentLanguage = platform::Localization::Get().CurrentLanguage();
  for (platform::Toggle* toggle : _toggles) {
    if (toggle == nullptr) continue;
    // Held as a reference that reads as none once the setter is destroyed, so the listener can
    // check it before applying.
    const platform::Ref<platform::LanguageSetter> setter(
        toggle->Object().GetComponent<platform::LanguageSetter>());
    const std::string language = setter ? setter->language : std::string();
    toggle->SetIsOn(language == currentLanguage);
    DLog::Log("language : " + language);
    DLog::Log("currentLanguage : " + currentLanguage);
    DLog::Log("isOn : " + TextForm(toggle->IsOn()));
    // Attached after the toggle's own marking, so marking the current language applies nothing.
    toggle->onTurnedOn.AddListener([setter] {
      if (const platform::LanguageSetter* live = setter.Get()) live->Apply();
    });
  }
}

void LocalizationPopup::ActionOnShow() {
  isShowingBanner = PopupAdsHooks::CaptureBannerThenShowRect();
  ShowNativeView();
}

void LocalizationPopup::ActionOnHide() {
  PopupAdsHooks::RestoreCoveredAds(isShowingBanner);
  HideNativeView();
}

void LocalizationPopup::ShowNativeView() { PopupAdsHooks::ShowNativeView(nativeView); }

void LocalizationPopup::HideNativeView() { PopupAdsHooks::HideNativeView(nativeView); }
