// The older sound tile and its row: a sound with its picture, name and lock; an unlocked sound opens on
// the play view, a locked one opens the popup "UnlockNewWeaponPopup". Nothing gives these rows data.
#pragma once

#include <memory>

#include "ads/AdsNativeView.h"
#include "catalogue/SoundConfig.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "selection/GridItemView.h"
#include "selection/GridRowView.h"

class GunRowView : public GridItemView<SoundConfig> {
 public:
  // Editor data.
  platform::SceneObject* content = nullptr;
  platform::Image* gunVisual = nullptr;
  platform::Text* gunName = nullptr;
  platform::SceneObject* lockView = nullptr;
  platform::Button* openGunViewButton = nullptr;
  platform::SceneObject* gunView = nullptr;
  AdsNativeView* adsNativeView = nullptr;
  platform::SceneObject* fakeAdsView = nullptr;
  platform::Button* fakeAdsButton = nullptr;  // not used
  platform::Image* bgImage = nullptr;
  platform::CanvasGroup* contentCanvasGroup = nullptr;

  void SetData(std::shared_ptr<SoundConfig> soundConfig) override;

 protected:
  void OnFirstFrame() override;

 private:
  void OnClick();

  std::shared_ptr<SoundConfig> _gunConfig;
  platform::LocalizedText* _nameLocalize = nullptr;
};

class GunCellView : public GridRowView<SoundConfig> {};
