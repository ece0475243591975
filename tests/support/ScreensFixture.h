// The app's screens as start-up leaves them, for the suites of the sound list, the category list and
// the play view: the root on a scripted bridge, the settings and the sound store started on the
// suite's catalogue, every template group of the app registered and its two canvases made (by the
// app's own start scene code), the suite's views made from their templates under the main canvas and
// registered, and a journal of the bridge calls the suite follows.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "FakeBridge.h"
#include "RootFixture.h"
#include "catalogue/GunDataController.h"
#include "catalogue/ModeSoundData.h"
#include "catalogue/SoundDatabase.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "foundation/SettingController.h"
#include "platform/data/Assets.h"
#include "platform/data/SaveBackend.h"
#include "platform/data/SaveStore.h"
#include "shell/BaseCustomUIView.h"
#include "shell/SimpleViewController.h"

namespace testing_support {

class ScreensFixture : public RootFixture {
 protected:
  void SetUp() override {
    RootFixture::SetUp();
    StartProcess();
  }

  // A new launch on the same saved records.
  void Relaunch() {
    RestartProcess();
    StartProcess();
  }

  // One launch: StartScreens, then what the suite adds before the first frames; it ends with
  // SettleStartUp, so every test begins on frame kStartUpFrames with the records cleared.
  virtual void StartProcess() = 0;

  // The frames a launch takes before a test begins: the components' set-up, the views' start hide
  // and the sound store's load.
  static constexpr int kStartUpFrames = 10;
  void SettleStartUp() {
    Frames(kStartUpFrames);
    ClearRecords();
  }

  // The start of a launch, up to the views registered: wrap it in ASSERT_NO_FATAL_FAILURE, as it
  // stops at a view asset that is missing.
  void StartScreens(std::shared_ptr<SoundDatabase> catalogue, std::shared_ptr<ModeSoundData> tiles,
                    const std::vector<std::string>& viewPrefabs) {
    platform::SaveStore::UseBackend(disk);
    platform::AssetStore::Put(GameConstants::SOUND_DATABASE_FILE_PATH, std::move(catalogue));
    platform::AssetStore::Put(GameConstants::SOUNDMODE_DATA_FILE_PATH, std::move(tiles));
    CreateRoot();
    auto& global = platform::SequenceScheduler::Global();
    global.Run(ServiceLocator::Instance().Resolve<SettingController>().Start());
    global.Run(Store().Start());

    RegisterAppAssets();
    auto& scene = Rt().GetScene();
    auto& canvas = BuildAppCanvases(scene);
    for (const std::string& path : viewPrefabs) {
      const auto asset = platform::AssetStore::Load<platform::PrefabAsset>(path);
      ASSERT_NE(asset, nullptr) << path;
      auto* view = scene.Instantiate(asset->GetPrefab(), &canvas).GetComponent<BaseCustomUIView>();
      ASSERT_NE(view, nullptr) << path;
      Views().ViewRegister(view->ViewId(), view);
    }
  }

  // Journals every bridge call in `android`, with its frame; a test reads the ones it follows.
  void JournalCalls(FakeBridge& bridge) {
    bridge.onCall = [this](const std::string& call) {
      android.push_back("f" + std::to_string(platform::Runtime::Current().Frame()) + " " + call);
    };
  }
  // The journalled calls of the methods `names`, in order ("fN Vibrate", "fN ShowRECTAds(3)").
  std::vector<std::string> Calls(std::initializer_list<std::string_view> names) const {
    std::vector<std::string> picked;
    for (const std::string& entry : android) {
      const std::string_view call = std::string_view(entry).substr(entry.find(' ') + 1);
      const std::string_view method = call.substr(0, call.find('('));
      if (std::find(names.begin(), names.end(), method) != names.end()) picked.push_back(entry);
    }
    return picked;
  }
  // How often the journal holds the call `call`, arguments and all ("ShowInterAds(9999)").
  long CountOf(const std::string& call) const {
    return std::count_if(android.begin(), android.end(),
                         [&](const std::string& entry) { return entry.ends_with(" " + call); });
  }
  bool Called(const std::string& call) const { return CountOf(call) > 0; }

  // Forgets what start-up recorded.
  virtual void ClearRecords() {
    log.Clear();
    android.clear();
    bridge_->calls.clear();
    bridge_->events.clear();
  }

  static SimpleViewController& Views() { return ServiceLocator::Instance().Resolve<SimpleViewController>(); }
  static GunDataController& Store() { return ServiceLocator::Instance().Resolve<GunDataController>(); }
  static BaseCustomUIView& SoundList() { return *Views().GetView(GameConstants::SELECT_GUN_VIEW_NAME); }
  static BaseCustomUIView& PlayView() { return *Views().GetView(GameConstants::GUN_VIEW_NAME); }

  std::shared_ptr<platform::MemorySaveBackend> disk = std::make_shared<platform::MemorySaveBackend>();
  std::vector<std::string> android;  // "fN CALL" of every bridge call since the last ClearRecords
};

}  // namespace testing_support
