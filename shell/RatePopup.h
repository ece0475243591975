// The rating popup "RatePopup": its yes button opens the Android side's rating dialog, its no button
// closes it, and its star controls and confirm control report the chosen stars (opening the dialog
// from 3 stars up). It announces each showing and carries the rectangle and native advertisements.
#pragma once

#include <vector>

#include "ads/AdsNativeViewFwd.h"
#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"

// Per opening: made with no star chosen, set up on its first frame (everything is wired there),
// shown (announced, then the advertisement hooks), closed by yes, no or the back key, destroyed.
class RatePopup : public platform::Component {
 public:
  // Editor data: the star images in order; entry i shows when i is at most the chosen star.
  std::vector<platform::SceneObject*> starObjects;
  platform::Button* noButton = nullptr;
  platform::Button* yesButton = nullptr;
  AdsNativeView* nativeView = nullptr;

  platform::PopupContainer* _refPopup = nullptr;
  int _star = 0;
  bool isShowingBanner = false;

  // Called by the star controls.
  void OnClickStar(int star);
  // Called by the confirm control: reports the stars, and from 3 up opens the rating dialog. The
  // popup stays open.
  void OnConfirm();

 protected:
  void OnFirstFrame() override;

 private:
  void OnShow();
  void OnYes();
  void Hide();
  void ActionOnShow();
  void ActionOnHide();
  void ShowNativeView();
  void HideNativeView();
};
