#include <gtest/gtest.h>

#include "TestRuntime.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "selection/BackgroundAssets.h"
#include "shell/CornerIcon.h"
#include "shell/SettingButton.h"

using platform::SceneObject;
using platform::Vector2;

namespace {

class CornerIconTest : public testing_support::RuntimeFixture {
 protected:
  static const platform::RectTransform& Rect(const SceneObject& object) {
    return *object.GetComponent<platform::RectTransform>();
  }
};

// Each place of the row sits one icon and one margin further from the corner, at the margin below
// the top edge.
TEST_F(CornerIconTest, EachPlaceSitsOneIconAndOneMarginLeftOfTheOneBefore) {
  SceneObject& screen = Rt().GetScene().CreateObject("Screen");
  const struct {
    int fromCorner;
    float right;
  } cases[] = {{0, 24}, {1, 168}, {2, 312}};
  for (const auto& c : cases) {
    const SceneObject& icon = AddCornerIcon(screen, "Icon", c.fromCorner, "Sprites/UI/Settings").Object();
    const auto& rect = Rect(icon);
    EXPECT_EQ(rect.AnchoredPosition(), (Vector2{-c.right, -24})) << c.fromCorner;
    EXPECT_EQ(rect.RectSize(), (Vector2{120, 120})) << c.fromCorner;
    EXPECT_EQ(rect.anchorMin, (Vector2{1, 1}));
    EXPECT_EQ(rect.anchorMax, (Vector2{1, 1}));
    EXPECT_EQ(rect.pivot, (Vector2{1, 1}));
    EXPECT_EQ(icon.GetComponent<platform::Image>()->sprite->Path(), "Sprites/UI/Settings");
  }
}

// The category screen's corner: the background button in it, the settings button beside it.
TEST_F(CornerIconTest, TheBackgroundButtonHoldsTheCornerAndTheSettingsButtonSitsBesideIt) {
  SceneObject& screen = Rt().GetScene().CreateObject("Screen");
  WithSelectBackGroundButton([](SceneObject&) {})(screen);
  PlaceSettingButton(screen);
  EXPECT_EQ(Rect(*screen.FindChild("backgroundButton")).AnchoredPosition(), (Vector2{-24, -24}));
  EXPECT_EQ(Rect(*screen.FindChild("SettingButton")).AnchoredPosition(), (Vector2{-168, -24}));
}

}  // namespace
