/*
 * Looks up the progress text on its own object and sets the prefix there; without one it logs an
 * error and sets nothing.
 */
#include "shell/ProgressTargetLocalize.h"

#include "foundation/DLog.h"

void ProgressTargetLocalize::OnFirstFrame() {
  platform::Component::OnFirstFrame();
  _target = Object().GetComponent<platform::TextProgressTarget>();
  if (_target == nullptr) {
    DLog::LogError("Missing component");
    return;
  }
  _target->SetPrefix(_localizedString.Translate() + " ");
}
