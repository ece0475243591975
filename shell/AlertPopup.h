// The alert popup "AlertPopup": a message popup with a confirm and a cancel button, whose confirm runs
// the caller's action before it closes; it carries the rectangle and native advertisements while shown.
#pragma once

#include <functional>

#include "ads/AdsNativeViewFwd.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"
#include "shell/CommonMessagePopup.h"

// The caller fetches it, sets its terms and its confirm action, and pushes it, all in one frame; the
// set-up on its first frame then adds the two closing listeners and the advertisement hooks, so a
// confirm press runs the caller's action first and the hide second.
class AlertPopup : public CommonMessagePopup {
 public:
  // Editor data.
  platform::Button* confirmButton = nullptr;
  platform::Button* cancelButton = nullptr;
  AdsNativeView* nativeView = nullptr;

  platform::PopupContainer* _popupRef = nullptr;
  bool isShowingBanner = false;

  // One more pointer-up listener on the confirm button; nothing is ever detached.
  void SetConfirmButton(std::function<void()> actionOnconfirm);

 protected:
  void OnFirstFrame() override;

 private:
  void Hide();
  void ActionOnShow();
  void ActionOnHide();
  void ShowNativeView();
  void HideNativeView();
};
