#include "selection/SelectionViewAssets.h"

#include "foundation/GameConstants.h"
#include "platform/data/Assets.h"
#include "selection/SelectGunViewAsset.h"
#include "selection/SelectModeViewAsset.h"
#include "selection/UnlockNewWeaponPopup.h"

void RegisterSelectionViewAssets() {
  platform::AssetStore::RegisterPrefab(GameConstants::PREFAB_SELECT_MODE, SelectModeViewPrefab());
  platform::AssetStore::RegisterPrefab(GameConstants::PREFAB_SELECT_GUN, SelectGunViewPrefab());
  RegisterUnlockNewWeaponPopup();
}
