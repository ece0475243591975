// The broker message of a tap on an unlocked background thumbnail: that background becomes the selected one.
#pragma once

class SelectBackground {
 public:
  int BackgroundId = 0;
};
