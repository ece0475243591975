// A headless texture: the path or address it came from and its size in pixels (0 when unknown).
#pragma once

#include <string>
#include <utility>

#include "platform/data/Asset.h"

namespace platform {

class Texture : public Asset {
 public:
  explicit Texture(std::string path, int width = 0, int height = 0)
      : path_(std::move(path)), width_(width), height_(height) {}
  const std::string& Path() const { return path_; }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  std::string path_;
  int width_;
  int height_;
};

}  // namespace platform
