// The category-tile asset: the tiles of the first screen in display order.
#pragma once

#include <memory>
#include <vector>

#include "catalogue/ModeSound.h"
#include "platform/data/Asset.h"
#include "platform/data/JsonFields.h"

class ModeSoundData : public platform::Asset {
 public:
  std::vector<std::shared_ptr<ModeSound>> modeSounds;
};

void ReadDataAsset(const platform::JsonFieldReader& in, ModeSoundData& data);
