#include "shell/ShellPopups.h"

#include "foundation/GameConstants.h"
#include "platform/ui/Localization.h"
#include "platform/ui/PopupDatabase.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"
#include "shell/CommonMessagePopup.h"

namespace {

platform::LocalizedText& AddLocalizedLabel(platform::SceneObject& root, const char* name) {
  platform::SceneObject& label = root.GetScene().CreateObject(name, &root);
  label.AddComponent<platform::Text>();
  return label.AddComponent<platform::LocalizedText>();
}

void BuildCommonMessagePopup(platform::SceneObject& root) {
  root.AddComponent<platform::Canvas>();
  auto& container = root.AddComponent<platform::PopupContainer>();
  container.hideOnBack = true;
  auto& message = root.AddComponent<CommonMessagePopup>();
  message._titleLocalize = &AddLocalizedLabel(root, "Title");
  message._messageLocalize = &AddLocalizedLabel(root, "Message");

  auto& close = root.GetScene().CreateObject("Close", &root).AddComponent<platform::Button>();
  platform::Ref<platform::PopupContainer> popup(container);
  close.onPointerUp.AddListener([popup] {
    if (platform::PopupContainer* live = popup.Get()) live->Hide();
  });
}

}  // namespace

void RegisterShellPopups() {
  platform::PopupDatabase::Register(GameConstants::COMMON_POPUP_NAME, BuildCommonMessagePopup);
}
