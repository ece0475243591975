// The category list's controller: rebuilds the list copy of the category tiles with their
// advertisement tiles at every showing, serves it as rows of two tiles, places the rectangle
// advertisement and moves it out of the way of app-open advertisements while the list is shown; it
// closes its partner offer when it begins to hide, and never opens one.
#pragma once

#include <vector>

#include "ads/AdFlyHost.h"
#include "catalogue/ModeSound.h"
#include "platform/ui/Ui.h"
#include "selection/GridListController.h"
#include "selection/ModeCellView.h"

class SelectModeViewController : public GridListController<ModeSound, ModeCellView>, public AdFlyHost {
 public:
  // The row template's shape, which the list is served in.
  static constexpr int kItemsPerRow = 2;
  static constexpr float kRowHeight = 450.0F;

  SelectModeViewController() : GridListController(kItemsPerRow, kRowHeight) {}

  // Editor data (the list is the base's `scroller`).
  platform::Prefab modeCellPrefab;

  // The advertisement tiles go in at these indices, in this order, each where the list then reaches.
  static constexpr int kPlaceholderIndices[] = {3, 7, 11, 15, 19};
  void RebuildData();

 protected:
  void OnFirstFrame() override;
  void OnDestroyed() override;
  const platform::Prefab& RowTemplate() const override { return modeCellPrefab; }

 private:
  void OnShowBegin();
  void OnHideBegin();
  // The category list makes no partner offer: nothing calls this, and it does nothing.
  void ShowAdFly() {}

  platform::ViewContainer* _refView = nullptr;
};
