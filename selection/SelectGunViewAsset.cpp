/*
 * Builds the sound list's view and its row template in code. A prefab here is a function that
 * fills an empty root object, so nothing is created until it is run. The view's builder adds the
 * screen parts and hands the controller its references, among them the finished row template. The
 * row's builder makes the tiles, and takes the row height and tile count from the controller's
 * constants so that the template and the served rows agree.
 */
#include "selection/SelectGunViewAsset.h"

#include <string>

#include "ads/NativeSlotPrefab.h"
#include "foundation/GameConstants.h"
#include "platform/data/Assets.h"
#include "platform/data/TemplateFinish.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "selection/SelectGunUIView.h"
#include "selection/SelectGunViewController.h"
#include "selection/SelectionAssetParts.h"
#include "selection/SoundCellItem.h"
#include "selection/SoundCellView.h"
#include "shell/ScreenViewPrefab.h"

namespace {

using platform::SceneObject;

// Three column steps of 360 fill the 1080 width. A tile of 340 leaves 20 units between neighbours,
// and its height of 264 leaves 20 within the 284 row.
constexpr float kRowWidth = 1080.0F;
constexpr float kTileWidth = 340.0F;
constexpr float kTileHeight = 264.0F;

SoundCellItem& BuildSoundTile(SceneObject& row, int column) {
  SceneObject& tile =
      UiChild(row, ("SoundCellItem" + std::to_string(column)).c_str(), kTileWidth, kTileHeight);
  // Offsets run from the middle column: columns 0, 1 and 2 land at -360, 0 and 360. The formula is
  // centred for three columns only, so another column count needs a new one.
  tile.GetComponent<platform::RectTransform>()->SetAnchoredPosition(
      {(static_cast<float>(column) - 1.0F) * 360.0F, 0});
  auto& item = tile.AddComponent<SoundCellItem>();
  item.mainCanvasGroup = &tile.AddComponent<platform::CanvasGroup>();
  SceneObject& background = UiChild(tile, "bgImage", kTileWidth, kTileHeight);
  item.bgImage = &background.AddComponent<platform::Image>();
  item.bgImage->sprite = platform::AssetStore::SpriteAt("Sprites/Tiles/SoundTile");

  SceneObject& content = UiChild(tile, "_soundView", kTileWidth, kTileHeight);
  item._soundView = &content;
  item.contentCanvasGroup = &content.AddComponent<platform::CanvasGroup>();
  item.imageBGItem =
      &UiChild(content, "imageBGItem", kTileWidth, kTileHeight).AddComponent<platform::Image>();
  item.soundVisual = &UiChild(content, "soundVisual", 180, 180).AddComponent<platform::Image>();
  SceneObject& name = UiChild(content, "soundName", kTileWidth, 60);
  item.soundName = &name.AddComponent<platform::Text>();
  // Sits on the same object as the text, next to the component it localizes.
  name.AddComponent<platform::LocalizedText>();
  SceneObject& lock = UiChild(content, "_lockView", kTileWidth, kTileHeight);
  lock.AddComponent<platform::Image>().sprite = platform::AssetStore::SpriteAt("Sprites/Tiles/Lock");
  item._lockView = &lock;

  SceneObject& button = UiChild(tile, "openGunViewButton", kTileWidth, kTileHeight);
  item.openGunViewButton = &button.AddComponent<platform::Button>();
  item.adsNativeView = &BuildNativeSlot(tile, "adsNativeView", kTileWidth, kTileHeight);
  // The slot starts switched off, so a new tile shows no advertisement area until something turns
  // it on.
  item.adsNativeView->Object().SetActive(false);
  return item;
}

void BuildSelectGunView(SceneObject& root) {
  // Runs first on the same root, so the view component and the controller added next share one
  // object.
  ScreenViewPrefab<SelectGunUIView>(GameConstants::SELECT_GUN_VIEW_NAME)(root);
  auto& controller = root.AddComponent<SelectGunViewController>();
  SceneObject& title = UiChild(root, "title", 700, 120);
  title.AddComponent<platform::Text>();
  controller.titleLocalize = &title.AddComponent<platform::LocalizedText>();
  controller.backButton = &UiChild(root, "backButton", 160, 160).AddComponent<platform::Button>();
  SceneObject& list = AddSelectionList(root, "scroller");
  controller.scroller = list.GetComponent<platform::RecyclingList>();
  // The controller keeps the finished template as a member, which gives it the fixed address the
  // list needs for recycling rows.
  controller.cellPrefab = platform::TemplateFinish::Finished(SoundCellRowPrefab());
  controller.adFlTransform =
      platform::CreateUiChild(root, "adFlTransform").GetComponent<platform::RectTransform>();
}

}  // namespace

platform::Prefab SoundCellRowPrefab() {
  return [](SceneObject& root) {
    root.SetName("SoundCellView");
    // The height is the value the controller reports for each row, so rows neither overlap nor
    // leave gaps.
    root.AddComponent<platform::RectTransform>().SetSizeDelta(
        {kRowWidth, SelectGunViewController::kRowHeight});
    auto& row = root.AddComponent<SoundCellView>();
    // Tiles are pushed in column order, which makes index 0 of rowViews the leftmost one.
    for (int column = 0; column < SelectGunViewController::kItemsPerRow; ++column)
      row.rowViews.push_back(&BuildSoundTile(root, column));
  };
}

platform::Prefab SelectGunViewPrefab() { return BuildSelectGunView; }
