// The broker message the background store publishes after a new unlock; the background grids reload on it.
#pragma once

class OnBackgroundUnlocked {
 public:
  int bgId = 0;
};
