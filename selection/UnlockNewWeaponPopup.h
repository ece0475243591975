// The popup "UnlockNewWeaponPopup" of the older sound tile: the sound's name and picture, a close
// button, and an unlock button that asks for the rewarded video whose reward unlocks the sound.
#pragma once

#include "catalogue/SoundConfig.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"

class UnlockNewWeaponPopup : public platform::Component {
 public:
  // Editor data.
  platform::Button* closeButton = nullptr;
  platform::Button* unlockButton = nullptr;
  platform::Text* gunName = nullptr;
  platform::Image* gunVisual = nullptr;

  void Init(const SoundConfig& config);

  int GunId() const { return _gunId; }
  SoundType Type() const { return _type; }

 protected:
  void OnFirstFrame() override;

 private:
  void OnUnlock();

  platform::PopupContainer* _popupRef = nullptr;
  int _gunId = 0;
  SoundType _type = SoundType::FARTING;
};

// The popup's template, registered in the popup database under "UnlockNewWeaponPopup".
void RegisterUnlockNewWeaponPopup();
