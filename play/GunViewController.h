// The play view's controller: builds the play item for the chosen sound, fires it on taps and at the
// end of a countdown, shows the first-use tutorials, switches the loop and hide-UI modes, runs the
// rating prompt on the on-screen back button, places the rectangle advertisement and carries the
// camera preview's toggle.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "ads/AdFlyHost.h"
#include "catalogue/SoundConfig.h"
#include "platform/core/Scene.h"
#include "platform/core/SequenceScheduler.h"
#include "platform/events/MessageHub.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"
#include "play/CameraPermissionEvents.h"
#include "play/SoundController.h"
#include "play/TimerDropdown.h"

class SettingController;
namespace platform {
class CameraTexture;  // the back camera's live picture
}

// Per opened sound: Init (view hidden) makes the play item; the view shows; once visible it subscribes,
// runs at 60 frames a second and places the rectangle advertisement; taps and the timer fire the item;
// hide begins (the advertisement goes the next frame, a partner offer at once); the component is
// disabled (item destroyed, subscriptions released, tutorials removed, camera preview stopped, 30
// frames a second).
class GunViewController : public platform::Component, public AdFlyHost {
 public:
  // Editor data.
  platform::SceneObject* allGameUi = nullptr;
  platform::Button* backButton = nullptr;
  platform::SceneObject* bulletUi = nullptr;
  platform::Button* fireAera = nullptr;
  platform::Toggle* hideUiButton = nullptr;
  TimerDropdown* _timerDropdown = nullptr;
  platform::Prefab _gunPrefab;
  platform::Toggle* showCamToggle = nullptr;
  platform::RawImage* _rawImage = nullptr;
  platform::Text* soundName = nullptr;
  platform::Text* notiText = nullptr;
  platform::Toggle* loopButton = nullptr;

  // Prepares the view for one sound; called while the view is hidden, before it is shown.
  void Init(std::shared_ptr<SoundConfig> soundConfig, bool isShowInter);

  // The back camera's picture behind the scene. Show asks for the permission first when it is not
  // held, and shows the picture once it is granted; hide deactivates the picture and stops the
  // camera. The camera texture is made once, at the first showing with the permission held; with no
  // camera at all the camera toggle disappears instead.
  void ShowCamPreview();
  void HideCamPreview();
  void InitCamPreview();

  // Run state, for the view's own use and for tests.
  bool _active = false;
  platform::Ref<platform::SceneObject> _guildTextObject;
  std::shared_ptr<SoundConfig> _soundConfig;
  platform::Ref<SoundController> _soundController;
  bool _isShowGuild_Tap = false;
  bool _isShowTut_Hand = false;
  SettingController* _settingController = nullptr;
  std::vector<platform::HubSubscriptionToken> _subscriptionTokens;
  platform::SequenceHandle _coroutinHandleShowTimerModeText;
  // The shared scheduler; it reads none once destroyed (at shutdown it may go before this view).
  platform::Ref<platform::SequenceScheduler> _timing;
  platform::Ref<platform::SceneObject> _tutObject;
  platform::ViewContainer* _viewRef = nullptr;
  bool _isPendingShowCam = false;
  bool _cameraInit = false;
  std::shared_ptr<platform::CameraTexture> _backCamTexture;
  // Arms the rating prompt: false once per process.
  bool isFirstPlay = false;
  bool _isShowInter = false;
  platform::LocalizedText* _nameLocalize = nullptr;
  platform::Ref<platform::SceneObject> objTemp;

 protected:
  void OnFirstFrame() override;
  void OnDisabled() override;

 private:
  void OnViewVisible();
  void OnHideBegin();
  void OnTap();
  void Play();
  void SetStateNormal();
  void OnBackButton();
  void RatingTrigger();
  void ShowHandTut();
  void RemoveHandTut();
  void ShowTapGuide();
  void OnTapGuideArrived(std::shared_ptr<platform::PrefabAsset> asset, std::uint64_t opening);
  void RemoveTapGuide();
  void OnCameraPermissionGranted(const CameraPermissionGrantedEvent& message);
  void OnCameraPermissionDenied(const CameraPermissionDeniedEvent& message);
  platform::Sequence ShowTimerModeText();
  // The partner offer under adFlTransform; nothing calls it in this build.
  void ShowAdFly();

  // Counts the openings, so a tap guide that arrives for an earlier one is dropped.
  std::uint64_t opening_ = 0;
};
