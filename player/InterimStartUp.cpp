/*
 * Chains the start-up of two stores in one coroutine on the global scheduler, which also runs each
 * store's own sequence.
 */
#include "player/InterimStartUp.h"

#include "catalogue/GunDataController.h"
#include "foundation/ServiceLocator.h"
#include "foundation/SettingController.h"
#include "platform/SequenceScheduler.h"

namespace player {
namespace {

platform::Sequence LoadStores() {
  auto& scheduler = platform::SequenceScheduler::Global();
  auto& registry = ServiceLocator::Instance();
  co_yield platform::Wait::UntilDone(scheduler.Run(registry.Resolve<SettingController>().Start()));
  // Resolved and started only once the wait above is over, so the two start-ups never overlap
  // here.
  co_yield platform::Wait::UntilDone(scheduler.Run(registry.Resolve<GunDataController>().Start()));
}

}  // namespace

void RunInterimStartUp() { platform::SequenceScheduler::Global().Run(LoadStores()); }

}  // namespace player
