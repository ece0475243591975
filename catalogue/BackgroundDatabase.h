// The background asset: the background pictures in display order.
#pragma once

#include <memory>
#include <vector>

#include "catalogue/BackgroundConfig.h"
#include "platform/data/Asset.h"
#include "platform/data/JsonFields.h"

class BackgroundDatabase : public platform::Asset {
 public:
  std::vector<std::shared_ptr<BackgroundConfig>> data;
};

void ReadDataAsset(const platform::JsonFieldReader& in, BackgroundDatabase& database);
