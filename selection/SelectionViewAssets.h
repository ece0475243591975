// The view assets of the selection screens, registered under their resource paths.
#pragma once

// "Views/SelectModeView" and "Views/SelectGunView", and the popup "UnlockNewWeaponPopup" (the
// popups live in the runtime's database: call once per runtime).
void RegisterSelectionViewAssets();
