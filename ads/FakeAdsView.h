// The placeholder a native advertisement slot shows while it has no advertisement: one of two sprites.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/data/Assets.h"
#include "platform/ui/Image.h"

namespace Scipts::Services::AdsNative::Views {

class FakeAdsView : public platform::Component {
 public:
  // Editor data.
  platform::Image* _image = nullptr;
  bool isGameOne = true;
  std::vector<std::shared_ptr<platform::Sprite>> listFakeAdsView;  // at least two

  // Shows sprite 0 while isGameOne, else sprite 1.
  void SetUp();
  void SetIsgameOneTrue();
  // Takes effect at the next SetUp.
  void SetIsgameOneFasle() { isGameOne = false; }

 private:
  void Show(std::size_t index);
};

}  // namespace Scipts::Services::AdsNative::Views

using Scipts::Services::AdsNative::Views::FakeAdsView;
