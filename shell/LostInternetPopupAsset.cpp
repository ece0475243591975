/*
 * Registers a builder under the lost-internet popup's name; run on a root object, it assembles the
 * canvas, the popup, two localised lines and a settings button with its label.
 */
#include "shell/LostInternetPopupAsset.h"

#include "foundation/GameConstants.h"
#include "platform/ui/Localization.h"
#include "platform/ui/PopupDatabase.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"
#include "shell/CustomUIPopup.h"
#include "shell/LostInternetPopup.h"

namespace {

// The text component and the one that localises it share an object; the term is a lookup key, not
// the wording shown.
void AddLocalizedLine(platform::SceneObject& parent, const char* name, const char* term) {
  auto& line = parent.GetScene().CreateObject(name, &parent);
  line.AddComponent<platform::Text>();
  line.AddComponent<platform::LocalizedText>().SetTerm(term);
}

}  // namespace

void RegisterLostInternetPopupAsset() {
  platform::PopupDatabase::Register(GameConstants::POPUP_LOST_INTERNET_NAME, [](platform::SceneObject& root) {
    auto& canvas = root.AddComponent<platform::Canvas>();
    auto& popup = root.AddComponent<CustomUIPopup>();
    popup.canvas = &canvas;
    popup.hideOnBack = true;
    popup.showSeconds = 0.2;
    popup.hideSeconds = 0.2;
    AddLocalizedLine(root, "Title", kLostInternetTitleTerm);
    AddLocalizedLine(root, "Message", kLostInternetMessageTerm);
    // The first button of the list is the internet-settings button.
    auto& settings = root.GetScene().CreateObject("Settings", &root);
    popup.buttons.push_back(&settings.AddComponent<platform::Button>());
    AddLocalizedLine(settings, "Label", kLostInternetSettingsTerm);
    // Wires the click on its first frame by reading the front entry of the popup's button list, so
    // a button pushed ahead of this one would open the settings in its place.
    root.AddComponent<LostInternetPopup>();
  });
}
