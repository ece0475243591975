// The Android side's named callbacks with their texts and codes. The input is one callback a line,
// "METHOD TEXT" ("METHOD" alone: no text), each sent in its own frame to the callback receiver; an empty
// line is a frame without one. The device is online and has every advertisement ready, and the app has
// asked for an interstitial and for rewarded videos that unlock a sound and a background, as its views
// and unlock popups do, so the texts and codes meet the flows that wait for them. The app runs on for two
// seconds after the last callback.
#include "FuzzApp.h"
#include "ads/AdsHelper.h"
#include "catalogue/GunDataController.h"
#include "catalogue/UnlockBackground.h"
#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/EngineLog.h"
#include "platform/events/EventBroker.h"

namespace {

constexpr std::size_t kMostCallbacks = 200;

void AskForAdvertisements() {
  auto& ads = ServiceLocator::Instance().Resolve<AdsHelper>();
  ads.ShowInterAds(GameConstants::DEFAULT_ADS_REQUEST_CODE,
                   [] { platform::EngineLog::Info("the interstitial has closed"); });
  ads.ShowVideoAds(GameConstants::UNLOCK_GUN_ADS_REQUEST_CODE, [] {
    ServiceLocator::Instance().Resolve<GunDataController>().OnUnlockNewGun(SoundType::FARTING, 3);
  });
  ads.ShowVideoAds(GameConstants::UNLOCK_BG_ADS_REQUEST_CODE,
                   [] { platform::EventBroker::Default().Publish(UnlockBackground{2}); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto lines = fuzzing::JoinedLines(fuzzing::AsText(data, size));
  if (lines.size() > kMostCallbacks) return -1;
  fuzzing::LaunchSetup setup;
  setup.answers = fuzzing::ReadyDeviceAnswers();
  fuzzing::AppLaunch app(setup);
  AskForAdvertisements();
  for (const auto& line : lines) {
    if (!line.empty()) {
      const auto space = line.find(' ');
      if (space == std::string::npos) {
        app.CallbackNextFrame(line, std::nullopt);
      } else {
        app.CallbackNextFrame(line.substr(0, space), line.substr(space + 1));
      }
    }
    app.Frames(1);
  }
  app.Frames(60);
  return 0;
}
