// One item of a grid row: shows one entry of a list copy, or nothing for the empty places of a last row.
#pragma once

#include <memory>

#include "platform/core/Scene.h"

template <class Record>
class GridItemView : public platform::Component {
 public:
  // `entry` is null for an empty place.
  virtual void SetData(std::shared_ptr<Record> entry) = 0;
};
