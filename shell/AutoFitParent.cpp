/*
 * Leaves an object that has no RectTransform as it is.
 */
#include "shell/AutoFitParent.h"

#include "platform/core/Transform.h"

void AutoFitParent::OnFirstFrame() {
  platform::Component::OnFirstFrame();
  if (auto* rect = Object().GetComponent<platform::RectTransform>()) rect->StretchOverParent();
}
