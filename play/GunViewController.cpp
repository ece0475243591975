/*
 * Runs the play screen from the opening of a sound to the leaving of the view. OnFirstFrame wires
 * the controls, Init puts the sound's item in place, OnViewVisible starts the on-screen state, and
 * OnHideBegin and OnDisabled take it down again. Taps and the timer's end both reach the item's
 * SoundController through Play. The two guides and the camera preview each keep a flag, because
 * their asset or permission answer can arrive after the user has moved on.
 */
#include "play/GunViewController.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <string>

#include "ads/AdsHelper.h"
#include "ads/AnalyticHelper.h"
#include "catalogue/GunDataController.h"
#include "catalogue/UseGunEvent.h"
#include "foundation/DLog.h"
#include "foundation/GameConstants.h"
#include "foundation/GameSingleton.h"
#include "foundation/ObservableExt.h"
#include "foundation/ServiceLocator.h"
#include "foundation/SettingController.h"
#include "foundation/TimingHelper.h"
#include "platform/data/ObjectPool.h"
#include "platform/device/Application.h"
#include "platform/device/Camera.h"
#include "platform/device/SoundEffects.h"
#include "platform/events/Reactive.h"
#include "platform/ui/PopupDatabase.h"
#include "platform/ui/UiTags.h"
#include "play/GamePlaySound.h"
#include "shell/AlertPopup.h"
#include "shell/BaseCustomUIView.h"
#include "shell/BehavioursOnShow.h"
#include "shell/PopupStackRegistry.h"
#include "shell/SimpleViewController.h"

namespace {

constexpr int kPlayFrameRate = 60;
// Set again in OnDisabled, so the higher play rate lasts only while this view is in use.
constexpr int kDefaultFrameRate = 30;
constexpr double kTimerPulseSeconds = 2.0;
constexpr int kCameraFrameRate = 60;
// Compared exactly with the Instruction of a denial message; any other text resets the camera
// without an alert.
constexpr const char* kShowAlertInstruction = "ShowAlert";
constexpr const char* kAlertTitleTerm = "key_alert";
constexpr const char* kCameraPermissionMessageTerm = "key_camera_permission_message";

platform::MessageHub& Hub() { return ServiceLocator::Instance().Resolve<platform::MessageHub>(); }

}  // namespace

// --- Set-up ------------------------------------------------------------------------------------

void GunViewController::OnFirstFrame() {
  platform::Component::OnFirstFrame();
  _subscriptionTokens.clear();
  _viewRef = Object().GetComponent<platform::ViewContainer>();
  if (_viewRef != nullptr) {
    _viewRef->onShowEnd.AddListener([this] { OnViewVisible(); });
    _viewRef->onHideBegin.AddListener([this] { OnHideBegin(); });
    // Wired only when the object has a view container, since going back ends by hiding that
    // container.
    if (backButton != nullptr) backButton->onPointerUp.AddListener([this] { OnBackButton(); });
  }
  if (hideUiButton != nullptr) {
    // On means the UI is shown and off means it is hidden, the reverse of what the button's name
    // suggests.
    hideUiButton->onTurnedOn.AddListener([this] {
      DLog::Log("Show UI!");
      if (allGameUi != nullptr) allGameUi->SetActive(true);
      if (bulletUi != nullptr) bulletUi->SetActive(true);
    });
    hideUiButton->onTurnedOff.AddListener([this] {
      DLog::Log("Hide UI!");
      if (allGameUi != nullptr) allGameUi->SetActive(false);
      if (bulletUi != nullptr) bulletUi->SetActive(false);
    });
  }
  if (loopButton != nullptr) {
    loopButton->onTurnedOn.AddListener([] {
      if (GamePlaySound* sound = GamePlaySound::Instance.Get()) sound->LoopSound(true);
    });
    loopButton->onTurnedOff.AddListener([] {
      if (GamePlaySound* sound = GamePlaySound::Instance.Get()) sound->LoopSound(false);
    });
  }
  // Pointer-down rather than click, so the sound starts at the press and does not wait for the
  // release.
  if (fireAera != nullptr) fireAera->onPointerDown.AddListener([this] { OnTap(); });
  // Init reaches this pointer through ShowHandTut, and so do OnViewVisible and RatingTrigger, so
  // this step must run before them.
  _settingController = &ServiceLocator::Instance().Resolve<SettingController>();
  _timing = platform::Ref<platform::SequenceScheduler>(&GameSingleton::Instance().TimingOrGlobal());
  if (showCamToggle != nullptr) {
    showCamToggle->onTurnedOn.AddListener([this] { ShowCamPreview(); });
    showCamToggle->onTurnedOff.AddListener([this] { HideCamPreview(); });
  }
  if (_timerDropdown != nullptr) {
    _timerDropdown->SetActionSetStateNormalOfSoundController([this] { SetStateNormal(); });
    // The timer's end calls Play directly, not OnTap, so it starts the sound without touching the
    // guides.
    _timerDropdown->SetActionOnTimeUp([this] { Play(); });
  }
}

// --- Opening a sound ---------------------------------------------------------------------------

void GunViewController::Init(std::shared_ptr<SoundConfig> soundConfig, bool isShowInter) {
  // A null config leaves the current item, its guides and the opening count untouched.
  if (!soundConfig) return;
  _soundConfig = soundConfig;
  _isShowInter = isShowInter;
  // Each accepted opening gets a new number. It has to rise before ShowTapGuide copies it, so that
  // a guide still loading for an earlier sound can be told apart.
  ++opening_;
  // Looked up once and kept for later openings. The term joins type name and id, so a sound with
  // id 7 gets a key ending in _7.
  if (_nameLocalize == nullptr && soundName != nullptr)
    _nameLocalize = soundName->Object().GetComponent<platform::LocalizedText>();
  if (_nameLocalize != nullptr)
    _nameLocalize->SetTerm(
        fmt::format("key_sound_name_{0}_{1}", SoundTypeName(soundConfig->type), soundConfig->id));

  auto& scene = Object().GetScene();
  // An earlier item that is still there goes first, with its sound and its animated object, so the
  // new one starts alone.
  if (platform::SceneObject* earlier = objTemp.Get()) {
    // Destruction waits for the end of the frame, so the earlier item is switched off now;
    // otherwise both items would be active for the rest of this frame.
    earlier->SetActive(false);
    scene.Destroy(*earlier);
  }
  platform::SceneObject& item = scene.Instantiate(_gunPrefab);
  objTemp = platform::Ref<platform::SceneObject>(item);
  _soundController = platform::Ref<SoundController>(item.GetComponent<SoundController>());
  // An item without a sound player stays in objTemp, so the next Init or OnDisabled still removes
  // it. The guides, the events and the in-game flag are skipped.
  if (!_soundController) {
    DLog::Log("Prefab of " + soundConfig->name + " error!");
    return;
  }
  _soundController->Init(soundConfig);
  ServiceLocator::Instance().Resolve<AnalyticHelper>().UseGunEvent(std::to_string(soundConfig->id));
  ShowHandTut();
  ShowTapGuide();
  // Published after ShowTapGuide has asked whether the sound was used. If a receiver marks it as
  // used, publishing first could suppress the guide at the very first opening.
  UseGunEvent used(this);
  used.GunType = soundConfig->type;
  used.gunId = soundConfig->id;
  Hub().PublishAsync(used);
  GameConstants::IN_GAME_VIEW = true;
  if (notiText != nullptr) notiText->Object().SetActive(soundConfig->type == SoundType::ASMR);
}

// --- The view's steps --------------------------------------------------------------------------

void GunViewController::OnViewVisible() {
  DLog::Log("OnViewVisible", platform::Color{0, 1, 0, 1});
  _active = true;
  _isPendingShowCam = false;
  auto& hub = Hub();
  _subscriptionTokens.clear();
  _subscriptionTokens.push_back(hub.Subscribe<CameraPermissionGrantedEvent>(
      [this](const CameraPermissionGrantedEvent& m) { OnCameraPermissionGranted(m); }));
  _subscriptionTokens.push_back(hub.Subscribe<CameraPermissionDeniedEvent>(
      [this](const CameraPermissionDeniedEvent& m) { OnCameraPermissionDenied(m); }));
  // An assignment runs the off handler even when the toggle is already off, so HideCamPreview runs
  // at each showing and the preview starts from a stopped camera.
  if (showCamToggle != nullptr) showCamToggle->SetIsOn(false);
  // The direct LoopSound call ends looping even if a toggle group refuses the change, in which
  // case the toggle's own handler would not run.
  if (loopButton != nullptr && loopButton->IsOn()) {
    loopButton->SetIsOn(false);
    if (GamePlaySound* sound = GamePlaySound::Instance.Get()) sound->LoopSound(false);
  }
  platform::Application::SetTargetFrameRate(kPlayFrameRate);
  // Called without an argument this reads the setting, and with one it writes it. The ads are
  // enabled only the first time a play view becomes visible; later showings find the setting true.
  if (!_settingController->IsFirstIntoGamePlay()) {
    _settingController->IsFirstIntoGamePlay(true);
    auto& bridge = GameSingleton::Instance().NativeBridge();
    bridge.EnableInterAds();
    bridge.EnableResumeAds();
  }
  // The callback captures nothing, so it can run in the next frame even if this controller is gone
  // by then.
  Scipts::Common::TimingHelper::WaitNextFrameThenInvoke(
      [] { ServiceLocator::Instance().Resolve<AdsHelper>().ShowRectAds(GameConstants::MREC_OTHER_POS); });
}

void GunViewController::OnHideBegin() {
  CloseAdFly();
  GameConstants::IN_GAME_VIEW = false;
  Scipts::Common::TimingHelper::WaitNextFrameThenInvoke(
      [] { ServiceLocator::Instance().Resolve<AdsHelper>().HideRectAds(); });
}

void GunViewController::OnDisabled() {
  platform::Component::OnDisabled();
  DLog::Log("OnDisable", platform::Color{1, 0, 0, 1});
  // _active is set only once the show has finished, so a view disabled before that leaves sound
  // effects started elsewhere playing.
  if (_active) {
    platform::SoundEffects::Current().StopAllEffects();
    _active = false;
  }
  // Whenever the item exists, with or without a sound player, so none is left behind.
  if (platform::SceneObject* item = objTemp.Get()) Object().GetScene().Destroy(*item);
  // The handlers capture this and would otherwise still react to permission answers while the view
  // is away. OnViewVisible subscribes anew.
  for (auto& token : _subscriptionTokens) token.Dispose();
  _subscriptionTokens.clear();
  RemoveHandTut();
  RemoveTapGuide();
  // A camera left running behind a view that is gone would keep the phone's camera busy.
  HideCamPreview();
  platform::Application::SetTargetFrameRate(kDefaultFrameRate);
  // Paused, not killed, and nothing resumes it: its tweens run on until a later tap in a countdown.
  if (_coroutinHandleShowTimerModeText.IsSet() && _timing) _timing->Pause(_coroutinHandleShowTimerModeText);
}

void GunViewController::ShowAdFly() { SpawnAdFly(); }

// --- Taps and the timer ------------------------------------------------------------------------

void GunViewController::OnTap() {
  // Outside a countdown a tap plays the sound and takes both guides down. During one it plays
  // nothing and only animates the timer, since the sound is due when the time is up.
  if (_timerDropdown == nullptr || !_timerDropdown->IsCountDown()) {
    Play();
    RemoveTapGuide();
    RemoveHandTut();
    return;
  }
  platform::SequenceScheduler* timing = _timing.Get();
  if (timing == nullptr) return;
  // A second tap restarts the pulse. With taps at 0 and 1.5 seconds, the first wait would stop the
  // new animation at 2.0; killing it lets the animation run until 3.5. The tween is ended here
  // because a killed sequence never reaches its own KillTween.
  if (_coroutinHandleShowTimerModeText.IsSet()) {
    timing->Kill(_coroutinHandleShowTimerModeText);
    _timerDropdown->KillTween();
  }
  _coroutinHandleShowTimerModeText = timing->Run(ShowTimerModeText());
}

platform::Sequence GunViewController::ShowTimerModeText() {
  _timerDropdown->SetAnimWhenClickInCountDown();
  co_yield kTimerPulseSeconds;
  _timerDropdown->KillTween();
}

void GunViewController::Play() {
  // The reference is empty before the first Init, after the item is destroyed, or when its prefab
  // has no sound player; a tap or the timer's end then does nothing.
  if (SoundController* sound = _soundController.Get()) sound->Play();
}

void GunViewController::SetStateNormal() {
  // The timer's reset at the view's enabling also lands here; the guides of the opening that is just
  // starting must survive it, or a sound marked used at its opening never shows its guide.
  if (_active) {
    RemoveTapGuide();
    RemoveHandTut();
  }
  // Only a player that is playing is reset, so a timer reset does not disturb an idle one.
  if (SoundController* sound = _soundController.Get(); sound != nullptr && sound->_isPlay)
    sound->SetStateNormal();
}

// --- Back and the rating prompt ----------------------------------------------------------------

void GunViewController::OnBackButton() {
  // The sound list is shown before this view goes. InstantHide then raises hide-begin, which runs
  // OnHideBegin, and deactivates the object, which leads to OnDisabled, so the clean-up needs no
  // call here.
  RatingTrigger();
  if (auto* sounds = ServiceLocator::Instance().Resolve<SimpleViewController>().GetView(
          GameConstants::SELECT_GUN_VIEW_NAME))
    sounds->Show();
  if (_viewRef != nullptr) _viewRef->InstantHide();
}

void GunViewController::RatingTrigger() {
  // The flag turns true on the first way back, which shows no prompt. The second way back shows it
  // unless the setting says it was shown before, and from then on the setting blocks it.
  if (!isFirstPlay) {
    isFirstPlay = true;
    return;
  }
  if (_settingController->IsShowRatingPopup()) return;
  _settingController->IsShowRatingPopup(true);
  PopupStackRegistry::AddPopupToStack(platform::PopupDatabase::Fetch(GameConstants::POPUP_RATE_NAME),
                                      KeepCurrent(), PopupStackRegistry::kDefaultSortingOrder,
                                      PopupStackRegistry::kDefaultCategory);
}

// --- Tutorials ---------------------------------------------------------------------------------

void GunViewController::ShowHandTut() {
  // A hand left from an earlier opening goes back to the pool before the setting is checked, so it
  // is removed even when no new one is due.
  if (platform::SceneObject* earlier = _tutObject.Get()) {
    platform::ObjectPool::GiveBack(*earlier);
    _tutObject = nullptr;
  }
  if (_settingController->IsPlayTut()) return;
  _isShowTut_Hand = true;
  // Saved at once, so the tutorial shows once per install even if the user never taps.
  _settingController->IsPlayTut(true);
  _tutObject = platform::Ref<platform::SceneObject>(platform::ObjectPool::Spawn(GameConstants::PREFAB_HAND));
}

void GunViewController::RemoveHandTut() {
  // The flag makes repeated calls harmless: taps, timer resets and OnDisabled can each call this,
  // and the object is given back once.
  if (!_isShowTut_Hand) return;
  _isShowTut_Hand = false;
  if (platform::SceneObject* tutorial = _tutObject.Get()) {
    platform::ObjectPool::GiveBack(*tutorial);
    _tutObject = nullptr;
  }
}

void GunViewController::ShowTapGuide() {
  if (ServiceLocator::Instance().Resolve<GunDataController>().IsGunUsed(_soundConfig->type, _soundConfig->id))
    return;
  // Set before loading starts, so RemoveTapGuide can cancel a guide that has not arrived yet
  // simply by clearing it.
  _isShowGuild_Tap = true;
  using Observer = platform::Observer<std::shared_ptr<platform::PrefabAsset>>;
  // The callback may outlive this controller, so it holds a reference that can be tested instead
  // of this, and its own copy of the opening number.
  const platform::Ref<GunViewController> self(this);
  const std::uint64_t opening = opening_;
  platform::Observable<std::shared_ptr<platform::PrefabAsset>>::FromRoutine(
      std::function<platform::Sequence(Observer)>([](Observer observer) {
        return ObservableExt::LoadResourceAsync<platform::PrefabAsset>(GameConstants::PREFAB_TAP_TO_SHOOT,
                                                                       std::move(observer), nullptr);
      }))
      .DeliverOnMainThread()
      .Subscribe([self, opening](std::shared_ptr<platform::PrefabAsset> asset) {
        if (GunViewController* live = self.Get()) live->OnTapGuideArrived(std::move(asset), opening);
      });
}

void GunViewController::OnTapGuideArrived(std::shared_ptr<platform::PrefabAsset> asset,
                                          std::uint64_t opening) {
  if (!asset) {
    DLog::Log("cant load data from: " + GameConstants::PREFAB_TAP_TO_SHOOT);
    return;
  }
  // A guide that arrives for an earlier opening, or after the first tap or the leaving of the view
  // took it down, would stay on screen with nothing to take it away.
  if (opening != opening_ || !_isShowGuild_Tap) return;
  platform::SceneObject* canvas = platform::UiTags::Find("UIPopup", "Canvas");
  _guildTextObject = platform::Ref<platform::SceneObject>(platform::ObjectPool::Spawn(*asset, canvas));
}

void GunViewController::RemoveTapGuide() {
  if (!_isShowGuild_Tap) return;
  _isShowGuild_Tap = false;
  if (platform::SceneObject* guide = _guildTextObject.Get()) {
    platform::ObjectPool::GiveBack(*guide);
    _guildTextObject = nullptr;
  }
}

// --- Camera preview ----------------------------------------------------------------------------

void GunViewController::ShowCamPreview() {
  auto& bridge = GameSingleton::Instance().NativeBridge();
  // Without permission the request goes out and the preview waits. The toggle stays on meanwhile,
  // and OnCameraPermissionGranted calls this method again once the user agrees.
  if (!bridge.IsCameraPermissionGranted()) {
    bridge.RequestCameraPermission();
    _isPendingShowCam = true;
    return;
  }
  // The camera is set up once; later showings reuse the same texture and only play or stop it.
  if (!_cameraInit) InitCamPreview();
  if (_rawImage != nullptr && !_rawImage->Object().ActiveSelf()) _rawImage->Object().SetActive(true);
  if (_backCamTexture) _backCamTexture->Play();
}

void GunViewController::HideCamPreview() {
  // A grant that arrives after the user switched the camera off must not start it.
  _isPendingShowCam = false;
  if (_rawImage != nullptr && _rawImage->Object().ActiveSelf()) _rawImage->Object().SetActive(false);
  if (_backCamTexture) _backCamTexture->Stop();
}

void GunViewController::InitCamPreview() {
  // Set before the device search, so a phone where no suitable camera is found is not searched
  // again at each switch.
  _cameraInit = true;
  const auto& devices = platform::CameraDevices::Current().Devices();
  if (devices.empty()) {
    // With no camera at all the toggle itself is hidden, as it would have nothing to show.
    if (showCamToggle != nullptr) showCamToggle->Object().SetActive(false);
    return;
  }
  const auto back = std::find_if(devices.begin(), devices.end(),
                                 [](const platform::CameraDevice& device) { return !device.isFrontFacing; });
  if (back == devices.end()) return;
  // The picture comes crosswise: the screen's height is its width.
  const GameSingleton& root = GameSingleton::Instance();
  // On a screen 1080 wide and 2400 high this asks for a picture 2400 wide and 1080 high.
  _backCamTexture = std::make_shared<platform::CameraTexture>(back->name, root.ScreenHeight(),
                                                              root.ScreenWidth(), kCameraFrameRate);
  if (_rawImage != nullptr) {
    _rawImage->texture = _backCamTexture;
    _rawImage->material.mainTexture = _backCamTexture;
  }
}

void GunViewController::OnCameraPermissionGranted(const CameraPermissionGrantedEvent& message) {
  (void)message;
  // A grant counts only while a preview is waiting for it; HideCamPreview and OnViewVisible both
  // cancel the wait.
  if (!_isPendingShowCam) return;
  // Cleared before the call because ShowCamPreview sets it again if the permission still reads as
  // missing; clearing it afterwards would lose that new request.
  _isPendingShowCam = false;
  ShowCamPreview();
}

void GunViewController::OnCameraPermissionDenied(const CameraPermissionDeniedEvent& message) {
  if (message.Instruction == kShowAlertInstruction) {
    auto popup = platform::PopupDatabase::Fetch(GameConstants::POPUP_ALERT_NAME);
    if (AlertPopup* alert = popup ? popup->Object().GetComponent<AlertPopup>() : nullptr) {
      alert->SetTitleTermKey(kAlertTitleTerm);
      alert->SetMessageTermKey(kCameraPermissionMessageTerm);
      // The confirm action captures nothing from this view, so it still works if the popup
      // outlasts it.
      alert->SetConfirmButton([] { GameSingleton::Instance().NativeBridge().ShowAppSetting(); });
    }
    PopupStackRegistry::AddPopupToStack(popup, KeepCurrent(), PopupStackRegistry::kDefaultSortingOrder,
                                        PopupStackRegistry::kDefaultCategory);
  }
  _isPendingShowCam = false;
  if (_rawImage != nullptr) _rawImage->Object().SetActive(false);
  // Besides correcting the switch, this runs its off handler, so HideCamPreview also stops a
  // texture that was playing.
  if (showCamToggle != nullptr) showCamToggle->SetIsOn(false);
}
