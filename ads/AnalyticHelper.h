// The analytics service: turns the app's analytics moments into named events for the Android side.
#pragma once

#include <string>

class AnalyticHelper {
 public:
  AnalyticHelper() = default;
  virtual ~AnalyticHelper() = default;

  void OpenViewEvent(std::string sceneName);
  void FirstOpenEvent();
  void UseGunEvent(std::string gunName);
  void UnlockGunEvent(std::string gunName);
  void ReloadGunEvent(std::string gunName);
  void RateGameEvent(int star);
};
