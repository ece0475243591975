// The broker messages of the settings popup's three switches.
#pragma once

class ToggleSoundEvent {
 public:
  bool IsOn = false;
};

class ToggleFlashEvent {
 public:
  bool IsOn = false;
};

class ToggleVibrateEvent {
 public:
  bool IsOn = false;
};
