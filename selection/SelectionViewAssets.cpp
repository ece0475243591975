#include "selection/SelectionViewAssets.h"

#include "foundation/GameConstants.h"
#include "platform/data/Assets.h"
#include "selection/SelectGunViewAsset.h"
#include "selection/SelectModeUIView.h"
#include "selection/UnlockNewWeaponPopup.h"
#include "shell/ScreenViewPrefab.h"

void RegisterSelectionViewAssets() {
  platform::AssetStore::RegisterPrefab(
      GameConstants::PREFAB_SELECT_MODE,
      ScreenViewPrefab<SelectModeUIView>(GameConstants::SELECT_MODE_VIEW_NAME));
  platform::AssetStore::RegisterPrefab(GameConstants::PREFAB_SELECT_GUN, SelectGunViewPrefab());
  RegisterUnlockNewWeaponPopup();
}
