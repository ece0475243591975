// One sound tile of the sound list: a sound with its icon, name and lock, an advertisement tile, or
// nothing. A tap opens an unlocked sound on the play view, or asks for the rewarded video that
// unlocks a locked one for good and then opens it.
#pragma once

#include <memory>
#include <string>

#include "ads/AdsNativeView.h"
#include "catalogue/SoundConfig.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "selection/GridItemView.h"

// How a tile opens a sound once its list is hidden: the play view takes the sound (its opening
// interstitial asked for when `isShowInter`) and shows. Nothing without a play view.
void OpenSoundOnPlayView(const std::shared_ptr<SoundConfig>& sound, bool isShowInter);

class SoundCellItem : public GridItemView<SoundConfig> {
 public:
  // Editor data.
  platform::Image* soundVisual = nullptr;
  platform::Image* imageBGItem = nullptr;
  platform::Text* soundName = nullptr;
  platform::SceneObject* _lockView = nullptr;
  platform::Button* openGunViewButton = nullptr;
  platform::SceneObject* _soundView = nullptr;
  AdsNativeView* adsNativeView = nullptr;
  platform::Image* bgImage = nullptr;
  platform::CanvasGroup* contentCanvasGroup = nullptr;
  platform::CanvasGroup* mainCanvasGroup = nullptr;

  // Shows a sound, an advertisement placeholder (type ADS) or nothing (null). An empty tile also
  // hides the content a recycled row may still carry.
  void SetData(std::shared_ptr<SoundConfig> soundConfig) override;
  // "SelectGunView" is neither hidden, hiding nor showing.
  bool IsViewVisible() const;
  void HideSelectSoundView();
  void ShowSoundView(bool isShowInter);

  const std::shared_ptr<SoundConfig>& Record() const { return _soundConfig; }

 protected:
  void OnFirstFrame() override;

 private:
  void OnClick();

  platform::LocalizedText* _nameLocalize = nullptr;
  std::shared_ptr<SoundConfig> _soundConfig;
  std::string term_;  // kept, so refilling a tile does not allocate
};
