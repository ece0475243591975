// The broken-screen popup: its close button hides it. Nothing in the app opens it.
#pragma once

#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"

class BrokenScreenPopup : public platform::Component {
 public:
  // Editor data.
  platform::Button* closeButton = nullptr;

  platform::PopupContainer* popupRef = nullptr;

 protected:
  void OnFirstFrame() override;
};
