// The language popup "LanguagePopup": one toggle per offered language in a group that keeps exactly
// one on. It marks the current language when it opens; turning another toggle on makes that language
// current at once, and every localised text follows. It stays open after a choice, and carries the
// rectangle and native advertisements while shown.
#pragma once

#include <vector>

#include "ads/AdsNativeViewFwd.h"
#include "platform/core/Scene.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"

// Per opening: set up on its first frame (group mode, the marking sequence, the advertisement hooks);
// one frame later the toggles are marked and only then given their language, so marking applies none;
// shown; each toggle turned on applies its language; closed; destroyed.
class LocalizationPopup : public platform::Component {
 public:
  // Editor data: one toggle per language in display order, each with a language setter on its object.
  std::vector<platform::Toggle*> _toggles;
  platform::ToggleGroup* _toggleGroup = nullptr;
  AdsNativeView* nativeView = nullptr;

  platform::PopupContainer* popupRef = nullptr;
  bool isShowingBanner = false;

 protected:
  void OnFirstFrame() override;

 private:
  platform::Sequence _PostInit();
  void ActionOnShow();
  void ActionOnHide();
  void ShowNativeView();
  void HideNativeView();

  // It reads this popup's toggles, so it ends with the popup.
  platform::OwnedSequence postInit_;
};
