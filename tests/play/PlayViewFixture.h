// The play view as start-up leaves it: the root on a scripted bridge, the settings and the sound store
// loaded from a small catalogue, the sound list and the play view made from their assets under the
// main canvas and registered, the popup canvas, and recorders of the audio source and the bridge.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeBridge.h"
#include "ScreensFixture.h"
#include "catalogue/GunDataController.h"
#include "catalogue/ModeSoundData.h"
#include "catalogue/SoundDatabase.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "foundation/SettingController.h"
#include "platform/data/Assets.h"
#include "platform/device/Application.h"
#include "platform/device/Audio.h"
#include "play/GamePlaySound.h"
#include "play/GunViewController.h"
#include "shell/BaseCustomUIView.h"
#include "shell/SimpleViewController.h"

namespace testing_support {

// A catalogue sound with a clip of exactly `seconds` (100 sample frames a second).
inline std::shared_ptr<SoundConfig> MakeSound(SoundType type, int id, double seconds) {
  auto sound = std::make_shared<SoundConfig>();
  sound->type = type;
  sound->id = id;
  sound->name = SoundTypeName(type) + " " + std::to_string(id);
  sound->unlock = true;
  sound->gamePlay = std::make_shared<platform::Sprite>("Sprites/GamePlay/" + SoundTypeName(type));
  const std::string clip =
      "Audio/" + SoundTypeName(type) + "/" + SoundTypeName(type) + "_" + std::to_string(id);
  sound->soundEffect =
      std::make_shared<platform::AudioClip>(clip, static_cast<std::int64_t>(seconds * 100), 100, 1);
  return sound;
}

class PlayViewFixture : public ScreensFixture {
 protected:
  static constexpr int kShowFrames30 = 6;  // 0.2 s of view animation at 30 frames a second
  static constexpr int kShowFrames60 = 12;

  void ScriptBridge(FakeBridge& bridge) override {
    bridge.questions["IsOnline"] = true;
    JournalCalls(bridge);
  }

  void StartProcess() override {
    auto catalogue = std::make_shared<SoundDatabase>();
    catalogue->fartingData = {MakeSound(SoundType::FARTING, 1, 1.0), MakeSound(SoundType::FARTING, 2, 1.0)};
    catalogue->gunData = {MakeSound(SoundType::GUN, 1, 0.5)};
    catalogue->memeData = {MakeSound(SoundType::MEME, 1, 0.5)};
    catalogue->asmrData = {MakeSound(SoundType::ASMR, 1, 2.0)};
    ASSERT_NO_FATAL_FAILURE(
        StartScreens(catalogue, std::make_shared<ModeSoundData>(),
                     {GameConstants::PREFAB_SELECT_GUN, GameConstants::PREFAB_GAME_VIEW}));
    platform::AudioSystem::Get().SetObserver(
        [this](platform::AudioEventKind kind, const platform::AudioSource& s) {
          audio.push_back("f" + std::to_string(platform::Runtime::Current().Frame()) +
                          (kind == platform::AudioEventKind::Play ? " play " + s.Clip()->Path() : " stop"));
        });
    OnProcessStarted();
    SettleStartUp();
  }
  // Per launch, once the scene is built: where a suite installs its own recorders.
  virtual void OnProcessStarted() {}

  void ClearRecords() override {
    ScreensFixture::ClearRecords();
    audio.clear();
  }

  static SettingController& Settings() { return ServiceLocator::Instance().Resolve<SettingController>(); }
  static GunViewController& Controller() { return *PlayView().Object().GetComponent<GunViewController>(); }
  static TimerDropdown& Timer() { return *Controller()._timerDropdown; }
  static SoundController* Item() { return Controller()._soundController.Get(); }
  static platform::AudioSource& Source() { return *GamePlaySound::Instance->audioSource; }

  static std::shared_ptr<SoundConfig> Sound(SoundType type, int id) {
    for (const auto& sound : *Store().GetSoundByType(type))
      if (sound->id == id) return sound;
    ADD_FAILURE() << "no such sound in the test catalogue";
    return nullptr;
  }

  // The sound list's way into the play view: Init while hidden, then show, until visible and the
  // rectangle advertisement placed (the frame after).
  void Open(const std::shared_ptr<SoundConfig>& sound) {
    Controller().Init(sound, true);
    PlayView().Show();
    Frames(kShowFrames30 + 1);
    ASSERT_TRUE(PlayView().IsVisible());
  }
  // The on-screen back button, then frames until the sound list is visible again.
  void BackButton() {
    // The press acts on pointer up; the click that follows finds the view gone and is not delivered.
    ASSERT_TRUE(Controller().backButton->Object().ActiveInHierarchy());
    Controller().backButton->Tap();
    Frames(kShowFrames30);
  }
  void Tap() { ASSERT_TRUE(Controller().fireAera->PointerDown()); }
  bool Choose(int index) { return Timer().mP_Dropdown->Choose(index); }
  // Frames until `seconds` of simulated time have passed from now.
  void Seconds(double seconds) { Rt().StepSeconds(seconds); }
  std::string TimeText() const { return Timer().text->GetText(); }
  bool TimeTextShown() const { return Timer().showTimerTextObj->ActiveSelf(); }

  std::vector<std::string> audio;  // "fN play CLIP" and "fN stop" of every audio source
};

}  // namespace testing_support
