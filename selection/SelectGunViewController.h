// The sound list's controller: builds the list copy of one category with its advertisement tiles,
// serves it to the list as rows of three tiles, reloads it when the view shows and one frame after an
// unlock, places the rectangle advertisement, wires the back button and closes its partner offer
// when it begins to hide.
#pragma once

#include <memory>

#include "ads/AdFlyHost.h"
#include "catalogue/SoundConfig.h"
#include "catalogue/SoundType.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"
#include "selection/GridListController.h"
#include "selection/SoundCellView.h"

class SelectGunViewController : public GridListController<SoundConfig, SoundCellView>, public AdFlyHost {
 public:
  // The row template's shape, which the list is served in.
  static constexpr int kItemsPerRow = 3;
  static constexpr float kRowHeight = 284.0F;

  SelectGunViewController() : GridListController(kItemsPerRow, kRowHeight) {}

  // Editor data (the list is the base's `scroller`).
  platform::Button* backButton = nullptr;
  platform::LocalizedText* titleLocalize = nullptr;
  platform::Prefab cellPrefab;

  // The title and the list copy of a category; the list itself reloads when the view shows.
  void Init(SoundType type);

  // The advertisement placeholders of a category of `soundCount` sounds, by index of insertion.
  static std::vector<int> PlaceholderIndices(std::size_t soundCount);

 protected:
  void OnFirstFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;
  const platform::Prefab& RowTemplate() const override { return cellPrefab; }

 private:
  void ShowList(bool shown);
  // The partner offer under adFlTransform; nothing calls it in this build.
  void ShowAdFly();

  platform::ViewContainer* _viewRef = nullptr;
};
