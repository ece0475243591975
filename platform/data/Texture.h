// A texture: a picture of a width and a height in pixels (0 when unknown), and the path or address it
// came from. Headless, its pixels are not kept; the size is what layout code reads. A live picture (a
// camera's) may derive from it and change its size.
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
  virtual int Width() const { return width_; }
  virtual int Height() const { return height_; }

 protected:
  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  std::string path_;
  int width_;
  int height_;
};

}  // namespace platform
