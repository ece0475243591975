/*
 * Builds the background selection screen, its popup, the unlock popup and the grid's row template
 * in code, and registers the first three by name. Each builder receives a root object, adds the
 * components and children, and stores pointers to them in the controller that will use them. The
 * screen and the selection popup share one way of building their grid, and the two popups share
 * their container and panel. A wrapper adds the button that opens the selection to a screen built
 * elsewhere.
 */
#include "selection/BackgroundAssets.h"

#include <utility>

#include "foundation/GameConstants.h"
#include "platform/core/Transform.h"
#include "platform/data/Assets.h"
#include "platform/data/TemplateFinish.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "platform/ui/PopupDatabase.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"
#include "selection/BackGroundSelectUIPopop.h"
#include "selection/BackgroundCellView.h"
#include "selection/BackgroundGridController.h"
#include "selection/BackgroundRowView.h"
#include "selection/SelectBackGroundButton.h"
#include "selection/SelectBackgroundController.h"
#include "selection/SelectBackgroundUIView.h"
#include "selection/UnlockBackgroundPopup.h"
#include "shell/AutoFitParent.h"
#include "shell/CornerIcon.h"
#include "shell/CustomUIPopup.h"
#include "shell/ScaleBaseOnScreenRatio.h"
#include "shell/ScreenViewPrefab.h"

namespace {

using platform::SceneObject;

constexpr double kPopupAnimationSeconds = 0.2;
constexpr const char* kSelectBackgroundTitleTerm = "key_select_background";
constexpr const char* kUnlockBackgroundTerm = "key_unlock_background";
constexpr const char* kUnlockTerm = "key_unlock";

SceneObject& Child(SceneObject& parent, const char* name) { return platform::CreateUiChild(parent, name); }

platform::Button& AddButton(SceneObject& parent, const char* name) {
  return Child(parent, name).AddComponent<platform::Button>();
}

// Sets no wording here: the text is looked up from `term` by the LocalizedText that sits beside
// the Text on the same object.
void AddLabel(SceneObject& parent, const char* name, const char* term) {
  SceneObject& label = Child(parent, name);
  label.AddComponent<platform::Text>();
  label.AddComponent<platform::LocalizedText>().SetTerm(term);
}

// The cell component sits on the item, while the image, the selection mark and the lock hang under
// its button. The cell keeps plain pointers to them, which hold as long as those children exist.
BackgroundCellView& AddThumbnail(SceneObject& row, const char* name) {
  SceneObject& item = Child(row, name);
  auto& cell = item.AddComponent<BackgroundCellView>();
  cell.mainFuncButton = &AddButton(item, "mainFuncButton");
  SceneObject& button = cell.mainFuncButton->Object();
  cell.bgImage = &Child(button, "bgImage").AddComponent<platform::Image>();
  cell.selectedStateGameObject = &Child(button, "selectedState");
  // Only the selection mark is switched off here; the lock keeps the active state it was created
  // with until other code changes it.
  cell.selectedStateGameObject->SetActive(false);
  cell.lockView = &Child(button, "lockView");
  cell.lockView->AddComponent<platform::Image>().sprite =
      std::make_shared<platform::Sprite>("Sprites/UI/Lock");
  return cell;
}

// The list of a grid under a heading of 200 units; its rows are made from the row template, which
// takes the same finishing step as the other templates (the thumbnails click too).
platform::RecyclingList& AddGrid(SceneObject& parent, BackgroundGridController& controller) {
  SceneObject& list = Child(parent, "scroller");
  // Dereferenced without a test: this relies on Child giving every new object a RectTransform.
  auto& rect = *list.GetComponent<platform::RectTransform>();
  rect.StretchOverParent();
  // Lowers the top edge only, after the stretch has set the whole rectangle: under a parent 1000
  // units high, the list keeps 800.
  rect.offsetMax = {0, -200};
  auto& scroller = list.AddComponent<platform::RecyclingList>();
  // The controller needs both the list and the row template, so a grid built without this helper
  // has to set the two fields itself.
  controller.scroller = platform::Ref<platform::RecyclingList>(scroller);
  controller.rowPrefab = platform::TemplateFinish::Finished(BackgroundRowPrefab());
  return scroller;
}

// The dimmed backdrop over the whole screen and the panel that holds the popup's contents, smaller on
// long screens.
SceneObject& AddPanel(SceneObject& root) {
  Child(root, "Background").AddComponent<AutoFitParent>();
  SceneObject& panel = Child(root, "Panel");
  auto& scale = panel.AddComponent<ScaleBaseOnScreenRatio>();
  // Scales width and height alike and leaves depth at 1: a panel 1000 units wide shrinks to 900
  // here and to 850 with the next value. Which of them applies is up to the component.
  scale.scaleAt239 = {0.9f, 0.9f, 1};
  scale.scaleAtUnfold = {0.85f, 0.85f, 1};
  return panel;
}

// Gives both popups the same behaviour: the back key may hide them, and showing and hiding take
// 0.2 seconds each.
CustomUIPopup& AddPopupContainer(SceneObject& root) {
  auto& canvas = root.AddComponent<platform::Canvas>();
  auto& popup = root.AddComponent<CustomUIPopup>();
  popup.canvas = &canvas;
  popup.hideOnBack = true;
  popup.showSeconds = kPopupAnimationSeconds;
  popup.hideSeconds = kPopupAnimationSeconds;
  return popup;
}

void BuildBackgroundView(SceneObject& root) {
  // Runs first, because the next line needs a RectTransform on the root already. The view name
  // passed here is a different constant from the one the prefab is registered under.
  ScreenViewPrefab<SelectBackgroundUIView>(GameConstants::SELECT_BOOM_VIEW_NAME)(root);
  root.GetComponent<platform::RectTransform>()->StretchOverParent();
  auto& controller = root.AddComponent<SelectBackgroundController>();
  AddLabel(root, "Title", kSelectBackgroundTitleTerm);
  controller.backButton = &AddButton(root, "backButton");
  AddGrid(root, controller);
}

void BuildSelectBackgroundPopup(SceneObject& root) {
  AddPopupContainer(root);
  // Goes on the root, beside the popup container, because the controller looks for the popup
  // component on its own object; the visible contents go under the panel so that they scale with
  // it.
  auto& controller = root.AddComponent<BackGroundSelectUIPopop>();
  SceneObject& panel = AddPanel(root);
  AddLabel(panel, "Title", kSelectBackgroundTitleTerm);
  controller.closeButton = &AddButton(panel, "closeButton");
  AddGrid(panel, controller);
}

void BuildUnlockBackgroundPopup(SceneObject& root) {
  AddPopupContainer(root);
  auto& unlock = root.AddComponent<UnlockBackgroundPopup>();
  SceneObject& panel = AddPanel(root);
  AddLabel(panel, "Message", kUnlockBackgroundTerm);
  // No sprite is set here, so the picture stays empty until other code assigns the background on
  // offer.
  unlock.bgImage = &Child(panel, "bgImage").AddComponent<platform::Image>();
  unlock.unlockButton = &AddButton(panel, "unlockButton");
  AddLabel(unlock.unlockButton->Object(), "Label", kUnlockTerm);
  unlock.closeButton = &AddButton(panel, "closeButton");
}

}  // namespace

// The row template below fills exactly two views, so a change of kItemsPerRow stops the build here
// until the template is changed with it.
static_assert(BackgroundGridController::kItemsPerRow == 2, "a row holds a left and a right thumbnail");

platform::Prefab BackgroundRowPrefab() {
  return [](SceneObject& root) {
    // The row's root comes from the caller and not from Child, so it is given its RectTransform
    // here.
    root.AddComponent<platform::RectTransform>();
    auto& row = root.AddComponent<BackgroundRowView>();
    // The order is the order within the row: the left thumbnail is built first and is view 0, the
    // right one is view 1.
    row.rowViews = {&AddThumbnail(root, "Left"), &AddThumbnail(root, "Right")};
  };
}

platform::Prefab WithSelectBackGroundButton(platform::Prefab screen) {
  // The wrapped prefab is moved into the returned function, which outlives the parameter.
  return [screen = std::move(screen)](SceneObject& root) {
    // The original screen is built first, so the corner icon is added to a finished tree.
    screen(root);
    platform::Button& button = AddCornerIcon(root, "backgroundButton", 0, "Sprites/UI/Backgrounds");
    auto& opener = button.Object().AddComponent<SelectBackGroundButton>();
    // The reference stays good as long as the listener can fire, since the opener sits on the same
    // object as the button that calls it.
    button.onPointerUp.AddListener([&opener] { opener.OnClick(); });
  };
}

// Has to run before anything asks for these names. Registering the popups also lets `until
// visible` accept their names while no such popup is in the scene.
void RegisterBackgroundAssets() {
  platform::AssetStore::RegisterPrefab(GameConstants::PREFAB_BACKGROUND_VIEW, BuildBackgroundView);
  platform::PopupDatabase::Register(GameConstants::POPUP_SELECTBACKGROUND_NAME, BuildSelectBackgroundPopup);
  platform::PopupDatabase::Register(GameConstants::UNLOCK_BACKGROUND_POPUP, BuildUnlockBackgroundPopup);
}
