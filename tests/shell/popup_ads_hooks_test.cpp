#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PopupFixture.h"
#include "ads/AdsHelper.h"
#include "ads/AdsNativeView.h"
#include "foundation/GameSingleton.h"
#include "platform/ui/BackKey.h"
#include "shell/PopupAdsHooks.h"

using platform::PopupContainer;
using platform::Ref;
using Texts = std::vector<std::string>;

namespace {

class PopupAdsHooksTest : public testing_support::PopupFixture {
 protected:
  static AdsHelper& Ads() { return ServiceLocator::Instance().Resolve<AdsHelper>(); }
  static std::string F(std::int64_t frame, const std::string& what) {
    return "f" + std::to_string(frame) + " " + what;
  }
};

constexpr const char* kNativeFlagRead = R"(GetRemoteConfigBoolValue("show_native_ads"))";

// Every popup with the hooks: the banner state is captured when the show begins, the rectangle goes
// up one frame later at position 3, and when the hide begins the rectangle goes down and what was up
// before comes back. The native flag is read once at the show and once more at the popup's own
// moment of the hide (the settings popup reads it when the hide has finished).
TEST_F(PopupAdsHooksTest, EachPopupShowsTheRectangleAndRestoresWhatItCovered) {
  struct Case {
    std::string popup;
    bool flagReadWhenHidden;  // else when the hide begins
  };
  const std::vector<Case> cases = {
      {GameConstants::POPUP_SETTING_NAME, true},
      {GameConstants::POPUP_ALERT_NAME, false},
      {GameConstants::POPUP_RATE_NAME, false},
      {GameConstants::LANGUAGE_POPUP, false},
  };
  for (const auto& c : cases) {
    for (const bool bannerWasUp : {false, true}) {
      SCOPED_TRACE(c.popup + (bannerWasUp ? " over the banner" : " over no banner"));
      Ads().IsBannerShowing = bannerWasUp;
      ClearRecords();
      const std::int64_t pushed = Rt().Frame();
      Ref<PopupContainer> popup = Push(c.popup);
      UntilVisible(popup);
      Frames(1);
      ASSERT_TRUE(platform::BackKey::Press());
      const std::int64_t closed = Rt().Frame();
      Frames(kAnimationFrames + 1);
      ASSERT_FALSE(popup) << "closed by the back key and destroyed";

      Texts expected{F(pushed + 2, kNativeFlagRead), F(pushed + 3, "HideBanner"),
                     F(pushed + 3, "HideRECTAds"), F(pushed + 3, "ShowRECTAds(3)"), F(closed, "HideRECTAds")};
      if (bannerWasUp) {
        expected.push_back(F(closed, "ShowBanner"));
      } else {
        for (const char* call : {"HideBanner", "HideRECTAds", "ShowRECTAds(3)"})
          expected.push_back(F(closed, call));
      }
      expected.push_back(F(c.flagReadWhenHidden ? closed + kAnimationFrames : closed, kNativeFlagRead));
      EXPECT_EQ(ads, expected);
      EXPECT_EQ(Ads().IsBannerShowing, bannerWasUp);
      Frames(10);  // the back key's cool-down
    }
  }
}

// A slot that records nothing: what matters is whether its object stays active.
class QuietNativeView : public AdsNativeView {
 public:
  void Init() override {}
  void SetActive(bool) override {}
  bool TryToShowAds() override { return false; }
};

TEST_F(PopupAdsHooksTest, WithNativeAdvertisementsOffTheSlotIsDeactivatedAndTheRootsStackUntouched) {
  bridge_->remoteBools["show_native_ads"] = false;
  bridge_->reads.clear();
  auto& slot = Rt().GetScene().CreateObject("NativeSlot").AddComponent<QuietNativeView>();
  PopupAdsHooks::ShowNativeView(&slot);
  EXPECT_FALSE(slot.Object().ActiveSelf());
  PopupAdsHooks::HideNativeView(&slot);
  EXPECT_TRUE(GameSingleton::Instance().StackOfAdsNativeViews.empty());
  EXPECT_EQ(bridge_->reads, (Texts{"show_native_ads", "show_native_ads"})) << "read anew at each step";
}

}  // namespace
