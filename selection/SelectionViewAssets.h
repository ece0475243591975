// The view assets of the selection screens, registered under their resource paths.
#pragma once

// "Views/SelectModeView" and "Views/SelectGunView".
void RegisterSelectionViewAssets();
