// The shell's popups as the running app has them: the root on a scripted bridge, the settings store
// loaded, the bundled localisation tables, the popup assets registered under the popup canvas, the
// play view's sound source, and recorders of the advertisement calls, the toggle messages and the
// saves, each with its frame.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FakeBridge.h"
#include "RootFixture.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "foundation/SettingController.h"
#include "foundation/ToggleEvents.h"
#include "platform/core/Transform.h"
#include "platform/data/SaveBackend.h"
#include "platform/data/SaveStore.h"
#include "platform/device/Audio.h"
#include "platform/events/EventBroker.h"
#include "platform/ui/Localization.h"
#include "platform/ui/PopupDatabase.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"
#include "play/GamePlaySound.h"
#include "shell/AppScene.h"
#include "shell/BehavioursOnShow.h"
#include "shell/PopupStackRegistry.h"

namespace testing_support {

class PopupFixture : public RootFixture {
 protected:
  static constexpr int kAnimationFrames = 6;  // 0.2 s at 30 frames a second

  void ScriptBridge(FakeBridge& bridge) override {
    bridge.onCall = [this](const std::string& call) {
      if (IsAdsCall(call)) ads.push_back(Stamp(call));
    };
  }

  void SetUp() override {
    RootFixture::SetUp();
    platform::SaveStore::UseBackend(disk);
    platform::SaveStore::AddCommitListener([this](const std::string& id, const std::string& content) {
      if (id == GameConstants::SETTING_FILE_PATH) saves.push_back(content);
    });
    platform::Localization::Get().LoadFolder(std::filesystem::path(PRANK_BUNDLED_ASSETS_DIR) /
                                             "Localization");
    CreateRoot();
    platform::SequenceScheduler::Global().Run(Settings().Start());
    auto& broker = platform::EventBroker::Default();
    broker.Subscribe<ToggleSoundEvent>([this](const ToggleSoundEvent& e) { Message("sound", e.IsOn); });
    broker.Subscribe<ToggleVibrateEvent>([this](const ToggleVibrateEvent& e) { Message("vibrate", e.IsOn); });
    broker.Subscribe<ToggleFlashEvent>([this](const ToggleFlashEvent& e) { Message("flash", e.IsOn); });
    RegisterAppAssets();
    BuildAppCanvases(Rt().GetScene());
    auto& speaker = Rt().GetScene().CreateObject("GamePlaySound");
    speaker.AddComponent<GamePlaySound>().audioSource = &speaker.AddComponent<platform::AudioSource>();
    Frames(2);
    ClearRecords();
  }

  void ClearRecords() {
    log.Clear();
    ads.clear();
    messages.clear();
    saves.clear();
    bridge_->calls.clear();
  }

  static bool IsAdsCall(const std::string& call) {
    for (const char* name : {"ShowRECTAds", "HideRECTAds", "ShowBanner", "HideBanner",
                             "GetRemoteConfigBoolValue(\"show_native_ads\")"})
      if (call.starts_with(name)) return true;
    return false;
  }
  static std::string Stamp(const std::string& what) {
    return "f" + std::to_string(platform::Runtime::Current().Frame()) + " " + what;
  }
  void Message(const std::string& name, bool isOn) {
    messages.push_back(Stamp(name + (isOn ? " on" : " off")));
  }

  // Fetched and pushed in one frame, as the openers do.
  static platform::Ref<platform::PopupContainer> Push(const std::string& name) {
    auto popup = platform::PopupDatabase::Fetch(name);
    PopupStackRegistry::AddPopupToStack(popup, KeepCurrent(), PopupStackRegistry::kDefaultSortingOrder,
                                        PopupStackRegistry::kDefaultCategory);
    return popup;
  }
  // Frames until the popup has finished showing (it shows two frames after its push).
  void UntilVisible(const platform::Ref<platform::PopupContainer>& popup) {
    for (int i = 0; i < 20 && popup && !popup->IsVisible(); ++i) Frames(1);
    ASSERT_TRUE(popup && popup->IsVisible());
  }
  template <class T>
  static T& Part(const platform::Ref<platform::PopupContainer>& popup, const std::string& path) {
    platform::SceneObject* object = popup->Object().FindChild(path);
    EXPECT_NE(object, nullptr) << path;
    T* part = object->GetComponent<T>();
    EXPECT_NE(part, nullptr) << path;
    return *part;
  }
  static std::string Label(const platform::Ref<platform::PopupContainer>& popup, const std::string& path) {
    return Part<platform::Text>(popup, path).GetText();
  }

  static SettingController& Settings() { return ServiceLocator::Instance().Resolve<SettingController>(); }
  static platform::AudioSource& Source() { return *GamePlaySound::Instance->audioSource; }

  std::shared_ptr<platform::MemorySaveBackend> disk = std::make_shared<platform::MemorySaveBackend>();
  std::vector<std::string> ads;       // "fN CALL" of the placements and the native flag's reads
  std::vector<std::string> messages;  // "fN sound|vibrate|flash on|off" of the toggle messages
  std::vector<std::string> saves;     // every committed "setting.data"
};

}  // namespace testing_support
