#include "ads/FakeAdsView.h"

namespace Scipts::Services::AdsNative::Views {

void FakeAdsView::SetUp() { Show(isGameOne ? 0 : 1); }

void FakeAdsView::SetIsgameOneTrue() {
  isGameOne = true;
  Show(0);
}

void FakeAdsView::Show(std::size_t index) {
  // A view asset with fewer sprites keeps the picture it has.
  if (_image == nullptr || index >= listFakeAdsView.size()) return;
  _image->sprite = listFakeAdsView[index];
}

}  // namespace Scipts::Services::AdsNative::Views
