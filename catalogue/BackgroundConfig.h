// One background picture: its number, whether it is usable from the start, the picture and its thumbnail.
#pragma once

#include <memory>

#include "platform/data/Assets.h"

class BackgroundConfig {
 public:
  int id = 0;
  bool isUnlock = false;
  std::shared_ptr<platform::Sprite> sprite;
  std::shared_ptr<platform::Sprite> UISprite;
};
