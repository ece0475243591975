/*
 * Opens the background popup: a click fetches it from the popup database by its constant name and
 * puts it on the popup stack.
 */
#include "selection/SelectBackGroundButton.h"

#include "foundation/GameConstants.h"
#include "platform/ui/PopupDatabase.h"
#include "shell/BehavioursOnShow.h"
#include "shell/PopupStackRegistry.h"

void SelectBackGroundButton::OnClick() {
  PopupStackRegistry::AddPopupToStack(
      platform::PopupDatabase::Fetch(GameConstants::POPUP_SELECTBACKGROUND_NAME), KeepCurrent(),
      PopupStackRegistry::kDefaultSortingOrder, PopupStackRegistry::kDefaultCategory);
}
