/*
 * Ties the background grid to its view: the list copy is built at start, every show begins with a
 * reload, and the back button brings up the category list.
 */
#include "selection/SelectBackgroundController.h"

#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "shell/BaseCustomUIView.h"
#include "shell/SimpleViewController.h"

void SelectBackgroundController::OnFirstFrame() {
  BackgroundGridController::OnFirstFrame();
  _viewRef = Object().GetComponent<platform::ViewContainer>();
  if (_viewRef != nullptr) _viewRef->onShowBegin.AddListener([this] { ReloadList(); });
  if (backButton != nullptr) {
    backButton->onPointerUp.AddListener([this] {
      if (auto* modes = ServiceLocator::Instance().Resolve<SimpleViewController>().GetView(
              GameConstants::SELECT_MODE_VIEW_NAME))
        modes->Show();
      // Hidden last, and also when the category view was not found.
      if (_viewRef != nullptr) _viewRef->InstantHide();
    });
  }
  BuildListCopy();
}
