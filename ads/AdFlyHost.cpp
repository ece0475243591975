/*
 * Opens and closes the partner offer for a screen, holding a reference to the one it spawned so
 * that CloseAdFly can find it again.
 */
#include "ads/AdFlyHost.h"

#include "foundation/DLog.h"
#include "foundation/GameConstants.h"
#include "foundation/IRandomService.h"
#include "foundation/ServiceLocator.h"
#include "platform/data/ObjectPool.h"

void AdFlyHost::CloseAdFly() {
  if (AdFlyView* offer = _adFlyInstance.Get()) offer->Close();
  _adFlyInstance = nullptr;
}

void AdFlyHost::SpawnAdFly() {
  platform::SceneObject* anchor = adFlTransform != nullptr ? &adFlTransform->Object() : nullptr;
  platform::SceneObject* container = platform::ObjectPool::Spawn(GameConstants::AdFlyViewPrefab, anchor);
  _adFlyInstance =
      platform::Ref<AdFlyView>(container != nullptr ? container->GetComponent<AdFlyView>() : nullptr);
  // One test covers both failures: no container spawned, or a container without an AdFlyView.
  AdFlyView* offer = _adFlyInstance.Get();
  if (offer == nullptr) return;
  offer->Show(ServiceLocator::Instance().Resolve<IRandomService>());
  DLog::Log("Show adfly", platform::Color{0, 1, 0, 1});
}
