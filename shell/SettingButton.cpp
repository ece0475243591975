#include "shell/SettingButton.h"

#include <memory>

#include "foundation/GameConstants.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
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
  // In the top right corner, left of the background button, with the same kind of icon.
  auto& rect = object.AddComponent<platform::RectTransform>();
  rect.anchorMin = rect.anchorMax = rect.pivot = {1, 1};
  rect.SetSizeDelta({120, 120});
  rect.SetAnchoredPosition({-168, -24});
  object.AddComponent<platform::Image>().sprite = std::make_shared<platform::Sprite>("Sprites/UI/Settings");
  auto& button = object.AddComponent<platform::Button>();
  const platform::Ref<SettingButton> opener(object.AddComponent<SettingButton>());
  button.onPointerUp.AddListener([opener] {
    if (SettingButton* live = opener.Get()) live->OnClick();
  });
}
