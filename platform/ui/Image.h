// Pictures: a UI image and a scene sprite renderer (each the sprite it shows, none allowed), and a
// raw image that shows a texture through its material. Headless, so what they show is plain state to read.
#pragma once

#include <memory>

#include "platform/core/Scene.h"
#include "platform/data/Assets.h"

namespace platform {

class Image : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
  // Whether the image takes pointer hits.
  bool raycastTarget = true;

  // The image's rectangle takes its sprite's size in pixels (when it has a sprite of a known size
  // and a rectangle); the request itself is kept either way.
  void SetNativeSize();
  bool HasNativeSize() const { return nativeSize_; }

 private:
  bool nativeSize_ = false;
};

// Draws a sprite in the scene (not in the UI).
class SpriteRenderer : public Component {
 public:
  std::shared_ptr<Sprite> sprite;
};

// What a UI graphic is drawn with; only its main texture matters headless.
struct Material {
  std::shared_ptr<Asset> mainTexture;
};

// Shows a texture, such as a camera's live picture. Its material is its own, so setting the main
// texture touches no other image.
class RawImage : public Component {
 public:
  std::shared_ptr<Asset> texture;
  Material material;
};

}  // namespace platform
