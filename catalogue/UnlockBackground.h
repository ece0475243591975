// The broker message of a completed rewarded video for a locked background: the store unlocks it.
#pragma once

class UnlockBackground {
 public:
  int bgId = 0;
};
