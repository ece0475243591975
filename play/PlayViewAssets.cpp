#include "play/PlayViewAssets.h"

#include "foundation/GameConstants.h"
#include "platform/data/Assets.h"
#include "play/GunUIView.h"
#include "shell/ScreenViewPrefab.h"

void RegisterPlayViewAssets() {
  platform::AssetStore::RegisterPrefab(
      GameConstants::PREFAB_GAME_VIEW,
      ScreenViewPrefab<Scipts::CustomViews::GunUIView>(GameConstants::GUN_VIEW_NAME));
}
