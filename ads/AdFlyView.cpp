/*
 * Fills the pooled container with a randomly drawn button and later returns both to the pool.
 */
#include "ads/AdFlyView.h"

#include <string>

#include "foundation/GameConstants.h"
#include "foundation/IRandomService.h"
#include "platform/data/ObjectPool.h"

void AdFlyView::Show(IRandomService& randomService) {
  const int design = randomService.GetInt(0, 9) + 1;
  platform::SceneObject* parent = contentContainer != nullptr ? &contentContainer->Object() : nullptr;
  platform::SceneObject* button =
      platform::ObjectPool::Spawn(GameConstants::AdFlyPrefabBase + std::to_string(design), parent);
  // Stored before the null test, so a failed spawn also forgets the button of an earlier showing.
  _buttonInstance = platform::Ref<platform::SceneObject>(button);
  if (button == nullptr) return;
  if (auto* rect = button->GetComponent<platform::RectTransform>()) rect->SetAnchoredPosition({0, -36});
}

void AdFlyView::Close() {
  // The button goes back first, while its parent container is still in use.
  if (platform::SceneObject* button = _buttonInstance.Get(); button != nullptr && button->ActiveSelf())
    platform::ObjectPool::GiveBack(*button);
  if (Object().ActiveSelf()) platform::ObjectPool::GiveBack(Object());
}
