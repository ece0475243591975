// One design of the partner offer's button: a press opens the partner's page, whose link carries the
// device's advertising identifier, in the in-app web view on the popup canvas.
#pragma once

#include <string>

#include "bridge/ITavroBridge.h"
#include "platform/core/Scene.h"
#include "platform/ui/Widgets.h"

class AdFlyButton : public platform::Component {
 public:
  // Found on the same object when it starts.
  platform::Button* button = nullptr;

  void OnClick();

  // The partner link for an advertising identifier. The identifier is percent-encoded: letters,
  // digits and "-._~" stay as they are (so a normal identifier goes in unchanged), every other byte
  // becomes "%" and two upper-case hexadecimal digits; none counts as empty.
  static std::string PartnerLink(const TavroSdk::NullableString& adsId);
  // The partner link as the log shows it: the identifier stays out of the log, which shows
  // kAdvertisingIdInLog in its place.
  static std::string LoggedPartnerLink();
  static constexpr const char* kAdvertisingIdInLog = "<advertising id>";

 protected:
  void OnFirstFrame() override;
};
