// The stored sound progress, "savegame.data": the whole input is the file's text. The start-up merges it
// into the sound store; then a sound is opened and one is unlocked by a rewarded video, which save it again.
#include "FuzzApp.h"

#include "catalogue/GunDataController.h"
#include "catalogue/UseGunEvent.h"
#include "foundation/ServiceLocator.h"
#include "platform/events/MessageHub.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::LaunchSetup setup;
  setup.records["savegame.data"] = fuzzing::AsText(data, size);
  fuzzing::AppLaunch app(setup);
  app.Frames(fuzzing::kStartUpFrames);
  auto& services = ServiceLocator::Instance();
  UseGunEvent opened(nullptr);
  opened.GunType = SoundType::AIRHORN;
  opened.gunId = 2;
  services.Resolve<platform::MessageHub>().Publish(opened);
  services.Resolve<GunDataController>().OnUnlockNewGun(SoundType::FARTING, 3);
  app.Frames(2);
  return 0;
}
