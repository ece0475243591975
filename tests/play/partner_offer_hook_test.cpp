/*
 * Drives one visit to the play view with a hand-spawned offer and one without, checking through
 * the held reference, the container's active flag and the pool count that leaving gives the offer
 * back once.
 */
#include <gtest/gtest.h>

#include "PlayViewFixture.h"
#include "ads/AdFlyView.h"
#include "foundation/IRandomService.h"
#include "platform/data/ObjectPool.h"
#include "shell/AppScene.h"

namespace {

class PartnerOfferHookTest : public testing_support::PlayViewFixture {
 protected:
  void OnProcessStarted() override { RegisterAppAssets(); }
};

// Nothing in this build shows the offer; a container placed by hand stands for one that was shown.
TEST_F(PartnerOfferHookTest, ThePlayViewCarriesTheAnchorAndClosesItsOfferWhenItBeginsToHide) {
  ASSERT_NE(Controller().adFlTransform, nullptr);
  EXPECT_EQ(Controller()._adFlyInstance, nullptr);
  EXPECT_EQ(platform::ObjectPool::PooledCount(GameConstants::AdFlyViewPrefab), 0U) << "no offer at start";
  Open(Sound(SoundType::FARTING, 1));
  platform::SceneObject* container =
      platform::ObjectPool::Spawn(GameConstants::AdFlyViewPrefab, &Controller().adFlTransform->Object());
  ASSERT_NE(container, nullptr);
  auto& offer = *container->GetComponent<AdFlyView>();
  offer.Show(ServiceLocator::Instance().Resolve<IRandomService>());
  // Leaving the view closes what this reference holds, so the spawned offer must be assigned
  // before the back button is pressed.
  Controller()._adFlyInstance = platform::Ref<AdFlyView>(offer);
  BackButton();
  EXPECT_EQ(Controller()._adFlyInstance, nullptr);
  EXPECT_FALSE(container->ActiveSelf()) << "closed as the view began to hide";
  // Up from 0 at the start: the closed container went back to the pool instead of being destroyed.
  EXPECT_EQ(platform::ObjectPool::PooledCount(GameConstants::AdFlyViewPrefab), 1U);
  Open(Sound(SoundType::FARTING, 1));
  BackButton();  // nothing held: nothing closed
  EXPECT_EQ(platform::ObjectPool::PooledCount(GameConstants::AdFlyViewPrefab), 1U);
}

}  // namespace
