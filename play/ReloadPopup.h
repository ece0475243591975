// The reload popup: around its showing it swaps the banner for the rectangle advertisement when the
// Android side asks for it, and its button asks for an interstitial, publishes ReloadGunEvent and
// closes. Nothing in the app opens it.
#pragma once

#include <string>
#include <vector>

#include "catalogue/SoundConfig.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Ui.h"

class ReloadPopup : public platform::Component {
 public:
  // Editor data.
  platform::LocalizedText* _titleLocalize = nullptr;
  platform::LocalizedText* _messageLocalize = nullptr;
  platform::LocalizedText* _buttonLocalize = nullptr;
  platform::Image* imageItem = nullptr;

  platform::PopupContainer* refPopup = nullptr;

  // Title, message and button terms, in that order; missing keys leave their text as it was.
  void SetKeyTerm(const std::vector<std::string>& keys);
  // The sound's tile icon, turned to (0, 180, 90), at its own size.
  void SetGunVisual(const SoundConfig& gunConfig);

 protected:
  void OnFirstFrame() override;

 private:
  void OnShowBegin();
  void OnHideBegin();
  void Reload();
};
