/*
 * Places a corner icon that, on pointer-up, fetches the settings popup from the popup database and
 * pushes it under the default category and sorting order.
 */
#include "shell/SettingButton.h"

#include "foundation/GameConstants.h"
#include "platform/ui/PopupDatabase.h"
#include "platform/ui/Widgets.h"
#include "shell/BehavioursOnShow.h"
#include "shell/CornerIcon.h"
#include "shell/PopupStackRegistry.h"

void SettingButton::OnClick() {
  PopupStackRegistry::AddPopupToStack(platform::PopupDatabase::Fetch(GameConstants::POPUP_SETTING_NAME),
                                      KeepCurrent(), PopupStackRegistry::kDefaultSortingOrder,
                                      PopupStackRegistry::kDefaultCategory);
}

void PlaceSettingButton(platform::SceneObject& parent) {
  // Left of the background button, which holds the corner.
  platform::Button& button = AddCornerIcon(parent, "SettingButton", 1, "Sprites/UI/Settings");
  // The listener outlives this function, so it holds a Ref by value and does nothing once the
  // component is gone.
  const platform::Ref<SettingButton> opener(button.Object().AddComponent<SettingButton>());
  button.onPointerUp.AddListener([opener] {
    if (SettingButton* live = opener.Get()) live->OnClick();
  });
}
