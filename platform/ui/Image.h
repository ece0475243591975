// A UI image: the sprite it shows (none allowed). Headless, so the sprite is plain state to read.
#pragma once

#include <memory>

#include "platform/data/Assets.h"
#include "platform/core/Scene.h"

namespace platform {

class Image : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
};

}  // namespace platform
