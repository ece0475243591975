/*
 * Builds the object trees of five popups in code and registers each builder under its popup's
 * name. The small helpers make the shared pieces: labels, captioned controls, the root with its
 * container, and the native slot. Each builder adds the popup's component and fills its public
 * pointers, which the component later uses to wire its own buttons; controls without such a
 * pointer get their listener here. Those listeners hold a Ref to their target and check it on
 * every press, so a press after the target is gone does nothing.
 */
#include "shell/ShellPopups.h"

#include <string>

#include "ads/NativeSlotPrefab.h"
#include "foundation/GameConstants.h"
#include "platform/core/Transform.h"
#include "platform/ui/Localization.h"
#include "platform/ui/PopupDatabase.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"
#include "shell/AlertPopup.h"
#include "shell/CommonMessagePopup.h"
#include "shell/LocalizationPopup.h"
#include "shell/RatePopup.h"
#include "shell/SettingPopup.h"

namespace {

using platform::SceneObject;

SceneObject& Child(SceneObject& parent, const char* name) { return platform::CreateUiChild(parent, name); }

// Without a term the label is left for the popup to fill, as the title and message of the message
// and alert popups are.
platform::LocalizedText& AddLocalizedLabel(SceneObject& parent, const char* name,
                                           const char* term = nullptr) {
  SceneObject& label = Child(parent, name);
  label.AddComponent<platform::Text>();
  auto& localized = label.AddComponent<platform::LocalizedText>();
  if (term != nullptr) localized.SetTerm(term);
  return localized;
}

// A control with its localised caption in a "Label" child.
template <class Control>
Control& AddControl(SceneObject& parent, const char* name, const char* captionTerm) {
  SceneObject& object = Child(parent, name);
  auto& control = object.AddComponent<Control>();
  AddLocalizedLabel(object, "Label", captionTerm);
  return control;
}

// The root of a popup asset: its canvas and container, closed by the back key, with short animations.
platform::PopupContainer& AddPopupRoot(SceneObject& root) {
  root.AddComponent<platform::RectTransform>();
  auto& container = root.AddComponent<platform::PopupContainer>();
  container.canvas = &root.AddComponent<platform::Canvas>();
  container.hideOnBack = true;
  container.showSeconds = 0.2;
  container.hideSeconds = 0.2;
  return container;
}

// The popup's native advertisement slot, under its controls. It stays off until the popup's show
// hands it to the root's slot stack.
AdsNativeView& AddNativeSlot(SceneObject& root) {
  constexpr float kSlotWidth = 900.0F;
  constexpr float kSlotHeight = 480.0F;
  AdsNativeView& slot = BuildNativeSlot(root, "nativeView", kSlotWidth, kSlotHeight);
  // The slot must be off in the asset itself, or it would be active before the popup's show event
  // reaches ShowNativeView.
  slot.Object().SetActive(false);
  return slot;
}

// Sets up its root by hand instead of through AddPopupRoot, and has no native slot. Its component
// takes no close button, so the Close listener is added here and hides the container directly.
void BuildCommonMessagePopup(SceneObject& root) {
  root.AddComponent<platform::Canvas>();
  auto& container = root.AddComponent<platform::PopupContainer>();
  container.hideOnBack = true;
  auto& message = root.AddComponent<CommonMessagePopup>();
  message._titleLocalize = &AddLocalizedLabel(root, "Title");
  message._messageLocalize = &AddLocalizedLabel(root, "Message");

  auto& close = root.GetScene().CreateObject("Close", &root).AddComponent<platform::Button>();
  AddLocalizedLabel(close.Object(), "Label", kCloseTerm);
  platform::Ref<platform::PopupContainer> popup(container);
  close.onPointerUp.AddListener([popup] {
    if (platform::PopupContainer* live = popup.Get()) live->Hide();
  });
}

void BuildSettingPopup(SceneObject& root) {
  AddPopupRoot(root);
  AddLocalizedLabel(root, "Title", kSettingsTitleTerm);
  auto& toggles = Child(root, "Toggles");
  auto& popup = root.AddComponent<SettingPopup>();
  popup.soundToggle = &AddControl<platform::Toggle>(toggles, "soundToggle", kSoundTerm);
  popup.vibrationToggle = &AddControl<platform::Toggle>(toggles, "vibrationToggle", kVibrationTerm);
  popup.flashToggle = &AddControl<platform::Toggle>(toggles, "flashToggle", kFlashTerm);
  // This is only the state in the asset: SettingPopup::OnVisible replaces it with the stored
  // values at each showing.
  for (platform::Toggle* toggle : {popup.soundToggle, popup.vibrationToggle, popup.flashToggle})
    toggle->SetInitialState(true);
  auto& language = AddControl<platform::Button>(root, "languageButton", kLanguageTerm);
  // The language button has no field in SettingPopup, so it is wired here; the close button below
  // is wired by the component itself. SettingPopup::OnCreated skips null pointers, so the fields
  // must be filled before it runs for their listeners to exist.
  const platform::Ref<SettingPopup> self(popup);
  language.onPointerUp.AddListener([self] {
    if (SettingPopup* live = self.Get()) live->OpenLanguagePopup();
  });
  popup.closeButton = &AddControl<platform::Button>(root, "closeButton", kCloseTerm);
  popup.nativeView = &AddNativeSlot(root);
}

void BuildAlertPopup(SceneObject& root) {
  AddPopupRoot(root);
  auto& alert = root.AddComponent<AlertPopup>();
  alert._titleLocalize = &AddLocalizedLabel(root, "Title");
  alert._messageLocalize = &AddLocalizedLabel(root, "Message");
  alert.confirmButton = &AddControl<platform::Button>(root, "confirmButton", kOpenSettingsTerm);
  alert.cancelButton = &AddControl<platform::Button>(root, "cancelButton", kCancelTerm);
  alert.nativeView = &AddNativeSlot(root);
}

// Five star controls pass 1 to 5. The first entry of the star list is the confirm control, so it
// appears with the first choice; entries 1 to 5 are the stars' filled images, so a choice of n fills n.
void BuildRatePopup(SceneObject& root) {
  AddPopupRoot(root);
  AddLocalizedLabel(root, "Title", kRateTitleTerm);
  AddLocalizedLabel(root, "Message", kRateMessageTerm);
  auto& popup = root.AddComponent<RatePopup>();
  const platform::Ref<RatePopup> self(popup);
  auto& confirm = AddControl<platform::Button>(root, "confirmButton", kRateConfirmTerm);
  // Hidden until OnClickStar turns on entry 0, so OnConfirm cannot be reached from this button
  // while _star is still 0.
  confirm.Object().SetActive(false);
  confirm.onPointerUp.AddListener([self] {
    if (RatePopup* live = self.Get()) live->OnConfirm();
  });
  // Must be pushed before the stars: it takes index 0, which makes the index of each filled image
  // equal to its star number.
  popup.starObjects.push_back(&confirm.Object());
  SceneObject& stars = Child(root, "Stars");
  for (int star = 1; star <= kRateStars; ++star) {
    const std::string name = "Star" + std::to_string(star);
    auto& control = Child(stars, name.c_str()).AddComponent<platform::Button>();
    // Only the fill is switched on and off; the star's button is its parent and stays active, so a
    // star that is not filled can still be pressed.
    SceneObject& fill = Child(control.Object(), "Fill");
    fill.SetActive(false);
    popup.starObjects.push_back(&fill);
    // The number is captured by value, so each button keeps its own; a reference would point at a
    // loop variable that no longer exists when the press comes.
    control.onPointerUp.AddListener([self, star] {
      if (RatePopup* live = self.Get()) live->OnClickStar(star);
    });
  }
  popup.yesButton = &AddControl<platform::Button>(root, "yesButton", kRateYesTerm);
  popup.noButton = &AddControl<platform::Button>(root, "noButton", kRateNoTerm);
  popup.nativeView = &AddNativeSlot(root);
}

// A language's name in that language, as the user looks for it; a language not listed shows its own
// table's name.
std::string NativeName(const std::string& language) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"English", "English"}, {"French", "Français"}, {"Spanish", "Español"}};
  // "French" gives "Français", while "German", which is not in the table, comes back as "German".
  for (const auto& [name, native] : kNames)
    if (language == name) return native;
  return language;
}

// One toggle per language the localisation facility has loaded, in its order, the first one on as
// the group asks.
void BuildLanguagePopup(SceneObject& root) {
  AddPopupRoot(root);
  AddLocalizedLabel(root, "Title", kLanguageTerm);
  auto& popup = root.AddComponent<LocalizationPopup>();
  SceneObject& list = Child(root, "Languages");
  popup._toggleGroup = &list.AddComponent<platform::ToggleGroup>();
  // The list is read while the popup is being built, so a language loaded afterwards appears only
  // in a popup built later.
  for (const std::string& language : platform::Localization::Get().Languages()) {
    SceneObject& object = Child(list, language.c_str());
    auto& toggle = object.AddComponent<platform::Toggle>();
    // The list is still empty on the first pass only, because the toggle is pushed at the end of
    // the pass. Moving that push above this line would leave every toggle off.
    toggle.SetInitialState(popup._toggles.empty());
    toggle.SetGroup(popup._toggleGroup);
    object.AddComponent<platform::LanguageSetter>(language);
    Child(object, "Label").AddComponent<platform::Text>().SetText(NativeName(language));
    popup._toggles.push_back(&toggle);
  }
  auto& close = AddControl<platform::Button>(root, "closeButton", kCloseTerm);
  // The dereference relies on AddPopupRoot having added the container at the top of this function.
  const platform::Ref<platform::PopupContainer> container(*root.GetComponent<platform::PopupContainer>());
  close.onPointerUp.AddListener([container] {
    if (platform::PopupContainer* live = container.Get()) live->Hide();
  });
  popup.nativeView = &AddNativeSlot(root);
}

}  // namespace

// Registers the builder functions themselves; the names must match the ones callers pass to Fetch,
// such as POPUP_SETTING_NAME in SettingButton::OnClick.
void RegisterShellPopups() {
  platform::PopupDatabase::Register(GameConstants::COMMON_POPUP_NAME, BuildCommonMessagePopup);
  platform::PopupDatabase::Register(GameConstants::POPUP_SETTING_NAME, BuildSettingPopup);
  platform::PopupDatabase::Register(GameConstants::POPUP_ALERT_NAME, BuildAlertPopup);
  platform::PopupDatabase::Register(GameConstants::POPUP_RATE_NAME, BuildRatePopup);
  platform::PopupDatabase::Register(GameConstants::LANGUAGE_POPUP, BuildLanguagePopup);
}
