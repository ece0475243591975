// The popup that offers a locked background for a rewarded video: its unlock button asks for the
// video and hides the popup; the reward unlocks the background (it is not selected).
#pragma once

#include "catalogue/BackgroundConfig.h"
#include "platform/ui/Image.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"

class UnlockBackgroundPopup : public platform::Component {
 public:
  // Editor data.
  platform::Button* closeButton = nullptr;
  platform::Button* unlockButton = nullptr;
  platform::Image* bgImage = nullptr;

  // Found when it starts.
  platform::PopupContainer* _popupRef = nullptr;
  int _bgId = 0;

  // Shows the background's thumbnail at its own size.
  void Init(const BackgroundConfig& config);

 protected:
  void OnFirstFrame() override;

 private:
  void OnUnlock();
};
