/*
 * Describes the broken-screen picture, its popup and the reload popup as builder functions, and
 * registers them by name. Each builder receives an empty root, adds the components and child
 * objects, and links the popup's fields to them. The linked parts belong to the same tree as the
 * popup that points to them.
 */
#include "foundation/GameConstants.h"
#include "platform/core/Transform.h"
#include "platform/data/Assets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "platform/ui/PopupDatabase.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"
#include "play/BrokenScreenPopup.h"
#include "play/BrokenScreenView.h"
#include "play/PlayViewAssets.h"
#include "play/ReloadPopup.h"

namespace {

using platform::SceneObject;

// Makes a child with a text and the component that fills it from the term. The returned reference
// lets the caller link the label to a popup field.
platform::LocalizedText& AddLocalizedLabel(SceneObject& parent, const char* name, const std::string& term) {
  SceneObject& label = parent.GetScene().CreateObject(name, &parent);
  label.AddComponent<platform::RectTransform>();
  label.AddComponent<platform::Text>();
  return label.AddComponent<platform::LocalizedText>(term);
}

// The button has neither picture nor label of its own; a caller that wants a label adds it as a
// child, as the reload popup does.
platform::Button& AddButton(SceneObject& parent, const char* name) {
  SceneObject& object = parent.GetScene().CreateObject(name, &parent);
  object.AddComponent<platform::RectTransform>();
  return object.AddComponent<platform::Button>();
}

void BuildBrokenScreen(SceneObject& root) {
  // The name is also the key under which the prefab is registered below.
  root.SetName(GameConstants::PREFAB_BROKENSCREEN);
  root.AddComponent<platform::RectTransform>().StretchOverParent();
  root.AddComponent<platform::Image>().sprite =
      platform::AssetStore::SpriteAt("Sprites/Effects/BrokenScreen");
  root.AddComponent<BrokenScreenView>();
}

void BuildBrokenScreenPopup(SceneObject& root) {
  root.AddComponent<platform::RectTransform>();
  root.AddComponent<platform::Canvas>();
  root.AddComponent<platform::PopupContainer>();
  // Kept as a reference because the close button it points to is made further down.
  auto& popup = root.AddComponent<BrokenScreenPopup>();
  SceneObject& picture = root.GetScene().CreateObject("Picture", &root);
  picture.AddComponent<platform::RectTransform>();
  picture.AddComponent<platform::Image>().sprite =
      platform::AssetStore::SpriteAt("Sprites/Effects/BrokenScreen");
  // The helper returns a reference to the component inside the tree, so its address can be kept in
  // the field.
  popup.closeButton = &AddButton(root, "Close");
}

void BuildReloadPopup(SceneObject& root) {
  root.AddComponent<platform::RectTransform>();
  root.AddComponent<platform::Canvas>();
  auto& container = root.AddComponent<platform::PopupContainer>();
  auto& popup = root.AddComponent<ReloadPopup>();
  popup._titleLocalize = &AddLocalizedLabel(root, "Title", GameConstants::OUT_OF_AMMO_TEXT);
  popup._messageLocalize = &AddLocalizedLabel(root, "Message", GameConstants::OUT_OF_AMMO_CONTENT_TEXT);
  SceneObject& item = root.GetScene().CreateObject("Item", &root);
  item.AddComponent<platform::RectTransform>();
  // No sprite is set here; the popup just gets the link to the image.
  popup.imageItem = &item.AddComponent<platform::Image>();
  platform::Button& reload = AddButton(root, "Reload");
  // The label hangs under the button's object, not under the root, so it belongs to the button.
  popup._buttonLocalize = &AddLocalizedLabel(reload.Object(), "Label", GameConstants::RELOAD_TEXT);
  // The container is given the reload button as its one button, besides the popup's own link to
  // the label.
  container.buttons = {&reload};
}

}  // namespace

// Has to run before one of the three is asked for by name. The picture goes to the asset store,
// the two popups to the popup database.
void RegisterPlayEffectAssets() {
  platform::AssetStore::RegisterPrefab(GameConstants::PREFAB_BROKENSCREEN, BuildBrokenScreen);
  platform::PopupDatabase::Register(GameConstants::POPUP_BROKENSCREEN_NAME, BuildBrokenScreenPopup);
  platform::PopupDatabase::Register(GameConstants::POPUP_RELOAD_NAME, BuildReloadPopup);
}
