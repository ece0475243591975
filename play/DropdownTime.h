// A dropdown logger kept beside the timer for the editor: it writes each new choice to the engine's
// log. Nothing in the app uses it.
#pragma once

#include "platform/core/Scene.h"
#include "platform/ui/Widgets.h"

class DropdownTime : public platform::Component {
 public:
  // Editor data.
  platform::Dropdown* mP_Dropdown = nullptr;

  // "Item Text: " and the option list as "[label, label, ...]".
  void ShowValue() const;

 protected:
  void OnFirstFrame() override;
};
