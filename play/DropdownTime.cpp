/*
 * Reports a dropdown to the engine's log: raised value changes through a listener added on the
 * first frame, and the option texts whenever ShowValue is called.
 */
#include "play/DropdownTime.h"

#include <string>

#include "foundation/TextForm.h"
#include "platform/core/EngineLog.h"

void DropdownTime::OnFirstFrame() {
  platform::Component::OnFirstFrame();
  if (mP_Dropdown == nullptr) return;
  mP_Dropdown->onValueChanged.AddListener(
      [this] { platform::EngineLog::Info("Value: " + TextForm(mP_Dropdown->Value())); });
}

// Without a dropdown or options it logs "Item Text: []".
void DropdownTime::ShowValue() const {
  std::string list = "[";
  if (mP_Dropdown != nullptr)
    for (std::size_t i = 0; i < mP_Dropdown->options.size(); ++i)
      list += (i == 0 ? "" : ", ") + mP_Dropdown->options[i].text;
  platform::EngineLog::Info("Item Text: " + list + "]");
}
