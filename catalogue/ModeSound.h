// One category tile of the first screen: 1 as id selects the wide tile, kAdvertisementTileId marks the
// advertising tile that the category list inserts.
#pragma once

#include <memory>
#include <string>

#include "catalogue/SoundType.h"
#include "platform/data/Assets.h"

class ModeSound {
 public:
  static constexpr int kAdvertisementTileId = -1;

  int id = 0;
  SoundType soundType = SoundType::FARTING;
  std::shared_ptr<platform::Sprite> visual;
  std::shared_ptr<platform::Sprite> bgSprite;
  std::string name;
  bool isNew = false;
};
