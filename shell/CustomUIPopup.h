// A popup type of the app's own; it adds nothing to the framework's popup.
#pragma once

#include "platform/ui/Ui.h"

class CustomUIPopup : public platform::PopupContainer {};
