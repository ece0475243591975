/*
 * On its first frame, wires the close button's pointer-up to hide the popup on its own object.
 */
#include "play/BrokenScreenPopup.h"

void BrokenScreenPopup::OnFirstFrame() {
  platform::Component::OnFirstFrame();
  popupRef = Object().GetComponent<platform::PopupContainer>();
  if (closeButton == nullptr) return;
  closeButton->onPointerUp.AddListener([this] {
    if (popupRef != nullptr) popupRef->Hide();
  });
}
