// One category tile of the category list: a category with its picture, name and "new" badge, an
// advertisement tile, or nothing. A tap opens the category's sound list.
#pragma once

#include <memory>
#include <string>

#include "ads/AdsNativeView.h"
#include "catalogue/ModeSound.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "selection/GridItemView.h"

class ModeCellItem : public GridItemView<ModeSound> {
 public:
  // The sizes of the band behind the name and of the picture on every tile but the wide one, which
  // takes its sprites' own sizes; a recycled tile gets them back when it shows a narrow category.
  static constexpr platform::Vector2 kBgItemSize{392, 107};
  static constexpr platform::Vector2 kIconSize{382, 287};

  // Editor data.
  platform::Image* iconImage = nullptr;
  platform::Text* modeSoundName = nullptr;
  platform::Button* openButton = nullptr;
  platform::Image* _imageIsNew = nullptr;
  platform::SceneObject* _modeSoundView = nullptr;
  platform::Image* imageBGItem = nullptr;
  platform::Image* imageBG = nullptr;
  AdsNativeView* adsNativeView = nullptr;

  // Shows a category, an advertisement placeholder (ModeSound::kAdvertisementTileId) or nothing (null). An
  // empty tile also hides the content a recycled row may still carry.
  void SetData(std::shared_ptr<ModeSound> modeSound) override;
  void OnClick();
  // The badge shows while this is the first launch and the category is new.
  void ActiveIconNewForFirstTime(const ModeSound& modeSound);

  const std::shared_ptr<ModeSound>& Record() const { return _modeSound; }

 protected:
  void OnFirstFrame() override;

 private:
  std::shared_ptr<ModeSound> _modeSound;
  platform::LocalizedText* _nameLocalize = nullptr;
  platform::RectTransform* _imageBgItemRectTransform = nullptr;
  platform::RectTransform* iconImagRectTransform = nullptr;
  std::string term_;  // kept, so refilling a tile does not allocate
};
