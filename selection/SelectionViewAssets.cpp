/*
 * Registers the selection screens' prefabs and the unlock popup, so that they can be found by name
 * afterwards.
 */
#include "selection/SelectionViewAssets.h"

#include "foundation/GameConstants.h"
#include "platform/data/Assets.h"
#include "selection/BackgroundAssets.h"
#include "selection/SelectGunViewAsset.h"
#include "selection/SelectModeViewAsset.h"
#include "selection/UnlockNewWeaponPopup.h"
#include "shell/SettingButton.h"

void RegisterSelectionViewAssets() {
  platform::AssetStore::RegisterPrefab(
      GameConstants::PREFAB_SELECT_MODE,
      [screen = WithSelectBackGroundButton(SelectModeViewPrefab())](platform::SceneObject& root) {
        screen(root);
        // Where a user looks for the settings: on the first screen, beside the categories.
        PlaceSettingButton(root);
      });
  platform::AssetStore::RegisterPrefab(GameConstants::PREFAB_SELECT_GUN, SelectGunViewPrefab());
  RegisterUnlockNewWeaponPopup();
}
