// The selection screens as start-up leaves them: the root on a scripted bridge (online, rewarded
// videos available, native advertisements off unless a test turns them on), a small catalogue
// loaded, the three screen views made from their assets under the main canvas and registered, the
// popup canvas with the shell's popups, and a journal of the bridge calls the screens make.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeBridge.h"
#include "ScreensFixture.h"
#include "bridge/SdkMessages.h"
#include "catalogue/ModeSoundData.h"
#include "catalogue/SoundDatabase.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "platform/data/Assets.h"
#include "platform/events/MessageHub.h"
#include "platform/ui/RecyclingList.h"
#include "play/GunViewController.h"
#include "selection/GridRowView.h"
#include "shell/BaseCustomUIView.h"
#include "shell/SimpleViewController.h"

namespace testing_support {

// Sound `id` of a category, locked when `locked`.
inline std::shared_ptr<SoundConfig> CatalogueSound(SoundType type, int id, bool locked = false) {
  auto sound = std::make_shared<SoundConfig>();
  sound->type = type;
  sound->id = id;
  sound->name = SoundTypeName(type) + " " + std::to_string(id);
  sound->unlock = !locked;
  const std::string key = SoundTypeName(type) + "_" + std::to_string(id);
  sound->iconBtn = platform::AssetStore::SpriteAt("Sprites/Icons/" + key);
  sound->imageBG = platform::AssetStore::SpriteAt("Sprites/TileBackgrounds/" + SoundTypeName(type));
  sound->gamePlay = platform::AssetStore::SpriteAt("Sprites/GamePlay/" + key);
  sound->soundEffect =
      std::make_shared<platform::AudioClip>("Audio/" + SoundTypeName(type) + "/" + key, 50, 100, 1);
  return sound;
}

inline SoundDatabase::List Sounds(SoundType type, int count, std::vector<int> locked = {}) {
  SoundDatabase::List list;
  for (int id = 1; id <= count; ++id)
    list.push_back(CatalogueSound(type, id, std::find(locked.begin(), locked.end(), id) != locked.end()));
  return list;
}

class SelectionFixture : public ScreensFixture {
 protected:
  static constexpr int kShowFrames = 6;  // 0.2 s of view animation at 30 frames a second

  void ScriptBridge(FakeBridge& bridge) override {
    bridge.questions["IsOnline"] = true;
    bridge.questions["IsVideoRewardAvailable"] = true;
    bridge.questions["IsInterAdsAvailable"] = true;
    JournalCalls(bridge);
  }

  // The catalogue of the launches to come: MEME 15 sounds (14 and 15 locked), GUN 12 (4 locked),
  // FARTING 5, and a tile for each.
  virtual std::shared_ptr<SoundDatabase> Catalogue() {
    auto catalogue = std::make_shared<SoundDatabase>();
    catalogue->memeData = Sounds(SoundType::MEME, 15, {14, 15});
    catalogue->gunData = Sounds(SoundType::GUN, 12, {4});
    catalogue->fartingData = Sounds(SoundType::FARTING, 5);
    return catalogue;
  }
  virtual std::shared_ptr<ModeSoundData> Tiles() {
    auto tiles = std::make_shared<ModeSoundData>();
    for (const SoundType type : {SoundType::FARTING, SoundType::MEME, SoundType::GUN}) {
      auto tile = std::make_shared<ModeSound>();
      tile->id = static_cast<int>(tiles->modeSounds.size()) + 1;
      tile->soundType = type;
      tile->name = SoundTypeName(type);
      tile->visual = platform::AssetStore::SpriteAt("Sprites/Modes/" + SoundTypeName(type));
      tile->bgSprite = platform::AssetStore::SpriteAt("Sprites/ModeBackgrounds/" + SoundTypeName(type));
      tiles->modeSounds.push_back(tile);
    }
    return tiles;
  }

  void StartProcess() override {
    ASSERT_NO_FATAL_FAILURE(StartScreens(Catalogue(), Tiles(),
                                         {GameConstants::PREFAB_SELECT_MODE, GameConstants::PREFAB_SELECT_GUN,
                                          GameConstants::PREFAB_GAME_VIEW}));
    SettleStartUp();
  }

  static BaseCustomUIView& ModeList() { return *Views().GetView(GameConstants::SELECT_MODE_VIEW_NAME); }
  static GunViewController& Play() { return *PlayView().Object().GetComponent<GunViewController>(); }

  // The recycling list under a view.
  static platform::RecyclingList& ListOf(BaseCustomUIView& view) {
    return *view.Object().GetComponentInChildren<platform::RecyclingList>();
  }
  // The tile component of entry `entry` of the view's list, among the rows on screen; null when its row
  // is not on screen.
  template <class Item>
  static Item* Tile(BaseCustomUIView& view, int entry) {
    platform::SceneObject* tile = ListOf(view).EntryObjectOnScreen(entry);
    return tile != nullptr ? tile->GetComponent<Item>() : nullptr;
  }

  // Shows a view and steps to the frame it is visible in (a show asked in the frame of its last
  // change waits two frames more).
  void ShowUntilVisible(BaseCustomUIView& view) {
    view.Show();
    ASSERT_TRUE(Rt().StepUntil([&view] { return view.IsVisible(); }, kShowFrames + 3));
  }

  // The Android side reports the reward of a rewarded video.
  static void Reward(int requestCode) {
    TavroSdk::Models::VideoAdsCallback reward(nullptr);
    reward.requestCode = requestCode;
    ServiceLocator::Instance().Resolve<platform::MessageHub>().Publish(reward);
  }
};

}  // namespace testing_support
