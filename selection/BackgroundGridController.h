// What the background view's grid and the background popup's grid share: two thumbnails a row of
// 284 units, the list copy of the store's backgrounds, the selected id passed to every row, and the
// reloads on the store's messages while enabled.
#pragma once

#include "catalogue/BackgroundConfig.h"
#include "selection/BackgroundRowView.h"
#include "selection/GridListController.h"

class BackgroundGridController : public GridListController<BackgroundConfig, BackgroundRowView> {
 public:
  static constexpr int kItemsPerRow = 2;
  static constexpr float kRowHeight = 284;

  // Editor data: the row template.
  platform::Prefab rowPrefab;

  // The selected background's id as last read from the store.
  int _selectedBackgroundId = 0;

 protected:
  BackgroundGridController() : GridListController(kItemsPerRow, kRowHeight) {}

  const platform::Prefab& RowTemplate() const override { return rowPrefab; }
  void FillRow(BackgroundRowView& row, int first) override;

  // While enabled: a new unlock reloads the grid one frame later; a new selection is read and the
  // grid reloads at once.
  void OnEnabled() override;
  void OnDisabled() override;

  // The list copy of the store's backgrounds, in catalogue order, and the selected id; logs the count.
  void BuildListCopy();
  void ReloadList();
};
