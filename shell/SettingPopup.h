// The settings popup "SettingPopup": switches sound, vibration and the flashlight flash of each play,
// opens the language popup, and carries the rectangle and native advertisements while it is shown.
// The settings store records what it announces; the popup itself stores nothing.
#pragma once

#include "ads/AdsNativeViewFwd.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"

// Per opening: made (events, close button and toggles wired), set up on its first frame (the
// advertisement hooks wired), shown (toggles set from the store, which runs their handlers), hidden
// (placements restored, then the native slot popped), destroyed.
class SettingPopup : public platform::Component {
 public:
  // Editor data.
  platform::Button* closeButton = nullptr;
  platform::Toggle* soundToggle = nullptr;
  platform::Toggle* vibrationToggle = nullptr;
  platform::Toggle* flashToggle = nullptr;
  AdsNativeView* nativeView = nullptr;

  platform::PopupContainer* popupRef = nullptr;
  bool isShowingBanner = false;

  // Called by the popup's language control: the language popup opens above this one.
  void OpenLanguagePopup();

 protected:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  void OnVisible();
  void OnHide();
  void ActionOnShow();
  void ActionOnHide();
  void ShowNativeView();
  void HideNativeView();
  void OnSoundToggle(bool isOn);
  void OnVibrationToggle(bool isOn);
  void OnFlashToggle(bool isOn);
};
