/*
 * Builds named events with at most one parameter and passes them to the native bridge. Every
 * public method goes through Send, which holds the single check for a missing bridge, so new
 * events should take the same route.
 */
#include "ads/AnalyticHelper.h"

#include "foundation/DLog.h"
#include "foundation/GameConstants.h"
#include "foundation/GameSingleton.h"
#include "platform/EngineLog.h"

namespace {
void Send(const std::string& eventName, platform::StringMap parameters) {
  auto& root = GameSingleton::Instance();
  // A root made without a bridge factory has nowhere to send the event; it must not crash the app.
  if (!root.HasNativeBridge()) {
    // The event is dropped, not queued; only its name reaches the log.
    platform::EngineLog::Warning("AnalyticHelper: no bridge for " + eventName);
    return;
  }
  root.NativeBridge().LogEvent(eventName, std::move(parameters));
}
}  // namespace

// The name travels as the event's parameter, so all scenes share one event name.
void AnalyticHelper::OpenViewEvent(std::string sceneName) {
  Send(GameConstants::EVENT_OPEN_SCENE, {{GameConstants::PARAM_NAME, std::move(sceneName)}});
}

void AnalyticHelper::FirstOpenEvent() {
  DLog::Log("FirstOpenEvent ===========>>>>>>>>>>>>>>");
  Send(GameConstants::EVENT_FIRST_OPEN_GAME, {});
}

void AnalyticHelper::UseGunEvent(std::string gunName) {
  Send(GameConstants::EVENT_USE_GUN, {{GameConstants::PARAM_NAME, std::move(gunName)}});
}

void AnalyticHelper::UnlockGunEvent(std::string gunName) {
  Send(GameConstants::EVENT_UNLOCK_GUN, {{GameConstants::PARAM_NAME, std::move(gunName)}});
}

void AnalyticHelper::ReloadGunEvent(std::string gunName) {
  Send(GameConstants::EVENT_RELOAD_GUN, {{GameConstants::PARAM_NAME, std::move(gunName)}});
}

// Parameters are text, so the rating is converted: 5 is sent as "5".
void AnalyticHelper::RateGameEvent(int star) {
  Send(GameConstants::EVENT_RATE_GAME, {{GameConstants::PARAM_STAR, std::to_string(star)}});
}
