#include "selection/SelectionViewAssets.h"

#include "foundation/GameConstants.h"
#include "platform/data/Assets.h"
#include "selection/BackgroundAssets.h"
#include "selection/SelectGunUIView.h"
#include "selection/SelectModeUIView.h"
#include "shell/ScreenViewPrefab.h"
#include "shell/SettingButton.h"

void RegisterSelectionViewAssets() {
  platform::AssetStore::RegisterPrefab(
      GameConstants::PREFAB_SELECT_MODE,
      [screen = WithSelectBackGroundButton(ScreenViewPrefab<SelectModeUIView>(GameConstants::SELECT_MODE_VIEW_NAME))](
          platform::SceneObject& root) {
        screen(root);
        // Where a user looks for the settings: on the first screen, beside the categories.
        PlaceSettingButton(root);
      });
  platform::AssetStore::RegisterPrefab(
      GameConstants::PREFAB_SELECT_GUN,
      ScreenViewPrefab<SelectGunUIView>(GameConstants::SELECT_GUN_VIEW_NAME));
}
