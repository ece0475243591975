// A box collider: the size of the box that takes pointer and physics hits, on the object's centre.
// Headless, the size is plain state.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace platform {

class BoxCollider : public Component {
 public:
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};
};

}  // namespace platform
