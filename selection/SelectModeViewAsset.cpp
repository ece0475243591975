/*
 * Assembles the category list's screen and its row template in code. SelectModeViewPrefab puts the
 * view and its controller on one root, adds the header and the list, then hands the controller the
 * list and the row template. ModeCellRowPrefab builds one row, where BuildModeTile makes each tile
 * and stores plain pointers to its parts in the tile's ModeCellItem. No category data is set here,
 * so the tiles start blank.
 */
#include "selection/SelectModeViewAsset.h"

#include <string>

#include "ads/NativeSlotPrefab.h"
#include "foundation/GameConstants.h"
#include "platform/data/Assets.h"
#include "platform/data/TemplateFinish.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "selection/ModeCellItem.h"
#include "selection/ModeCellView.h"
#include "selection/SelectModeButton.h"
#include "selection/SelectModeUIView.h"
#include "selection/SelectModeViewController.h"
#include "selection/SelectionAssetParts.h"
#include "shell/ScreenViewPrefab.h"

namespace {

using platform::SceneObject;

constexpr float kRowWidth = 1080.0F;
constexpr float kTileWidth = 500.0F;
// The controller's row height is 450, so a tile of 430 leaves 20 between one row of tiles and the
// next.
constexpr float kTileHeight = 430.0F;

ModeCellItem& BuildModeTile(SceneObject& row, int column) {
  SceneObject& tile =
      UiChild(row, ("ModeCellItem" + std::to_string(column)).c_str(), kTileWidth, kTileHeight);
  // The offsets are symmetrical: column 0 gives -0.5 * 520 = -260 and column 1 gives 260. With 520
  // between centres, tiles 500 wide stand 20 apart. The 0.5 fits two columns, so another
  // kItemsPerRow needs a new formula.
  tile.GetComponent<platform::RectTransform>()->SetAnchoredPosition(
      {(static_cast<float>(column) - 0.5F) * 520.0F, 0});
  auto& item = tile.AddComponent<ModeCellItem>();
  item.imageBG = &UiChild(tile, "imageBG", kTileWidth, kTileHeight).AddComponent<platform::Image>();
  item.imageBG->sprite = platform::AssetStore::SpriteAt("Sprites/Tiles/ModeTile");

  // Icon, name and badge hang under this one object, so switching it off hides them together. The
  // tile background, the button and the advertisement slot are its siblings and stay as they are.
  SceneObject& content = UiChild(tile, "_modeSoundView", kTileWidth, kTileHeight);
  item._modeSoundView = &content;
  item.imageBGItem =
      &UiChild(content, "imageBGItem", ModeCellItem::kBgItemSize.x, ModeCellItem::kBgItemSize.y)
           .AddComponent<platform::Image>();
  item.iconImage = &UiChild(content, "iconImage", ModeCellItem::kIconSize.x, ModeCellItem::kIconSize.y)
                        .AddComponent<platform::Image>();
  SceneObject& name = UiChild(content, "modeSoundName", kTileWidth, 70);
  item.modeSoundName = &name.AddComponent<platform::Text>();
  name.AddComponent<platform::LocalizedText>();
  SceneObject& badge = UiChild(content, "_imageIsNew", 96, 96);
  item._imageIsNew = &badge.AddComponent<platform::Image>();
  item._imageIsNew->sprite = platform::AssetStore::SpriteAt("Sprites/Tiles/New");
  badge.SetActive(false);

  item.openButton = &UiChild(tile, "openButton", kTileWidth, kTileHeight).AddComponent<platform::Button>();
  item.adsNativeView = &BuildNativeSlot(tile, "adsNativeView", kTileWidth, kTileHeight);
  // The slot covers the whole tile, so it starts inactive, like the badge above.
  item.adsNativeView->Object().SetActive(false);
  return item;
}

void BuildSelectModeView(SceneObject& root) {
  // The call returns a builder, which is run on this root at once. The controller must sit on the
  // same object, because it looks there for its ViewContainer on its first frame.
  ScreenViewPrefab<SelectModeUIView>(GameConstants::SELECT_MODE_VIEW_NAME)(root);
  auto& controller = root.AddComponent<SelectModeViewController>();

  // The header: the logo and the decoration that pulses beside it.
  SceneObject& header = UiChild(root, "header", 1080, kSelectionHeaderHeight);
  UiChild(header, "logo", 600, 200).AddComponent<platform::Image>().sprite =
      platform::AssetStore::SpriteAt("Sprites/Header/Logo");
  SceneObject& decoration = UiChild(header, "selectModeButton", 160, 160);
  decoration.AddComponent<platform::Image>().sprite = platform::AssetStore::SpriteAt("Sprites/Header/Star");
  decoration.AddComponent<SelectModeButton>();

  SceneObject& list = AddSelectionList(root, "scroller");
  controller.scroller = list.GetComponent<platform::RecyclingList>();
  // Rows are built later from this template and not as part of the screen's tree, so it gets its
  // own pass through TemplateFinish.
  controller.modeCellPrefab = platform::TemplateFinish::Finished(ModeCellRowPrefab());
  controller.adFlTransform =
      platform::CreateUiChild(root, "adFlTransform").GetComponent<platform::RectTransform>();
}

}  // namespace

platform::Prefab ModeCellRowPrefab() {
  return [](SceneObject& root) {
    root.SetName("ModeCellView");
    root.AddComponent<platform::RectTransform>().SetSizeDelta(
        {kRowWidth, SelectModeViewController::kRowHeight});
    auto& row = root.AddComponent<ModeCellView>();
    // Tiles are pushed in column order, so rowViews[0] is the left tile and rowViews[1] the right
    // one.
    for (int column = 0; column < SelectModeViewController::kItemsPerRow; ++column)
      row.rowViews.push_back(&BuildModeTile(root, column));
  };
}

platform::Prefab SelectModeViewPrefab() { return BuildSelectModeView; }
