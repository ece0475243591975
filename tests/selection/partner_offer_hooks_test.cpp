/*
 * Checks that the category list and the sound list each close a partner offer as soon as they
 * begin to hide, and that its container returns to the object pool. An offer is spawned by hand
 * under each list's anchor and set as the host's current one before the view is hidden.
 */
#include <gtest/gtest.h>

#include "SelectionFixture.h"
#include "ads/AdFlyHost.h"
#include "ads/AdFlyView.h"
#include "foundation/IRandomService.h"
#include "platform/data/ObjectPool.h"
#include "selection/SelectGunViewController.h"
#include "selection/SelectModeViewController.h"
#include "shell/AppScene.h"

namespace {

class PartnerOfferHooksTest : public testing_support::SelectionFixture {
 protected:
  void SetUp() override {
    SelectionFixture::SetUp();
    RegisterAppAssets();
  }

  // Nothing in this build shows the offer; a container placed by hand under the anchor stands for one
  // that was shown.
  static platform::SceneObject& PlaceOffer(AdFlyHost& host) {
    platform::SceneObject* container =
        platform::ObjectPool::Spawn(GameConstants::AdFlyViewPrefab, &host.adFlTransform->Object());
    EXPECT_NE(container, nullptr);
    auto& offer = *container->GetComponent<AdFlyView>();
    offer.Show(ServiceLocator::Instance().Resolve<IRandomService>());
    // The host learns of the offer only through this reference, so it must be set for the hide to
    // find something to close.
    host._adFlyInstance = platform::Ref<AdFlyView>(offer);
    return *container;
  }
};

TEST_F(PartnerOfferHooksTest, BothListsCarryTheAnchorAndCloseTheirOfferWhenTheyBeginToHide) {
  const struct {
    const char* name;
    BaseCustomUIView& view;
    AdFlyHost& host;
  } lists[] = {
      {"category list", ModeList(), *ModeList().Object().GetComponent<SelectModeViewController>()},
      {"sound list", SoundList(), *SoundList().Object().GetComponent<SelectGunViewController>()},
  };
  for (const auto& list : lists) {
    SCOPED_TRACE(list.name);
    ASSERT_NE(list.host.adFlTransform, nullptr);
    EXPECT_EQ(list.host._adFlyInstance, nullptr) << "no offer at start";
    ShowUntilVisible(list.view);
    platform::SceneObject& container = PlaceOffer(list.host);
    list.view.Hide();
    // Read before a frame is stepped, so the close belongs to the start of the hide and not to its
    // end.
    EXPECT_EQ(list.host._adFlyInstance, nullptr);
    EXPECT_FALSE(container.ActiveSelf()) << "closed as the view began to hide";
    Frames(kShowFrames + 1);
  }
  // Had the second pass made a new container instead of reusing the first, two would be pooled
  // here.
  EXPECT_EQ(platform::ObjectPool::PooledCount(GameConstants::AdFlyViewPrefab), 1U)
      << "the one container went back to the pool each time";
}

}  // namespace
