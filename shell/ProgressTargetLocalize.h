// Puts a localised prefix, followed by a space, in front of a progress text, once, at its set-up.
#pragma once

#include "platform/core/Scene.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Widgets.h"

class ProgressTargetLocalize : public platform::Component {
 public:
  // Editor data.
  platform::LocalizedString _localizedString;

  // Found at the set-up.
  platform::TextProgressTarget* _target = nullptr;

 protected:
  // The translation is taken once: a later change of language leaves the prefix as it is.
  void OnFirstFrame() override;
};
