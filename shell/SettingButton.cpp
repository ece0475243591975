/*
 * Opens the settings popup from a screen's button: PlaceSettingButton builds the object and wires
 * its pointer-up to OnClick, which fetches the popup and puts it on the popup stack.
 */
#include "shell/SettingButton.h"

#include "foundation/GameConstants.h"
#include "platform/core/Transform.h"
#include "platform/ui/PopupDatabase.h"
#include "platform/ui/Widgets.h"
#include "shell/BehavioursOnShow.h"
#include "shell/PopupStackRegistry.h"

void SettingButton::OnClick() {
  PopupStackRegistry::AddPopupToStack(platform::PopupDatabase::Fetch(GameConstants::POPUP_SETTING_NAME),
                                      KeepCurrent(), PopupStackRegistry::kDefaultSortingOrder,
                                      PopupStackRegistry::kDefaultCategory);
}

void PlaceSettingButton(platform::SceneObject& parent) {
  platform::SceneObject& object = parent.GetScene().CreateObject("SettingButton", &parent);
  object.AddComponent<platform::RectTransform>();
  auto& button = object.AddComponent<platform::Button>();
  // The listener asks this reference at each press, so a press after the component's destruction
  // does nothing.
  const platform::Ref<SettingButton> opener(object.AddComponent<SettingButton>());
  button.onPointerUp.AddListener([opener] {
    if (SettingButton* live = opener.Get()) live->OnClick();
  });
}
