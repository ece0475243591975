#include "shell/LostInternetPopup.h"

#include "foundation/GameSingleton.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"

void LostInternetPopup::OnFirstFrame() {
  platform::Component::OnFirstFrame();
  const auto* popup = Object().GetComponent<platform::PopupContainer>();
  if (popup == nullptr || popup->buttons.empty() || popup->buttons.front() == nullptr) return;
  // A click listener, where the other popups' actions listen for the pointer going up.
  popup->buttons.front()->onPointerClick.AddListener(
      [] { GameSingleton::Instance().NativeBridge().OpenInternetSetting(); });
}
