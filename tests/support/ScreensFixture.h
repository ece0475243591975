// The app's screens as start-up leaves them, for the suites of the sound list, the category list and
// the play view: the root on a scripted bridge, the settings and the sound store started on the
// suite's catalogue, every template group of the app registered and its two canvases made (by the
// app's own start scene code), the suite's views made from their templates under the main canvas and
// registered, and a journal of the bridge calls the suite follows.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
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

  // One launch: StartScreens, then what the suite adds before the first frames.
  virtual void StartProcess() = 0;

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

  // Journals the bridge calls that start with one of `names` in `android`.
  void JournalCalls(FakeBridge& bridge, std::vector<std::string> names) {
    bridge.onCall = [this, names = std::move(names)](const std::string& call) {
      for (const std::string& name : names)
        if (call.starts_with(name)) {
          android.push_back("f" + std::to_string(platform::Runtime::Current().Frame()) + " " + call);
          return;
        }
    };
  }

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
  std::vector<std::string> android;  // "fN CALL" of the journalled bridge calls
};

}  // namespace testing_support
