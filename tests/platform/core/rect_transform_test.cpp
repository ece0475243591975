/*
 * Checks how a RectTransform derives its offsets, position and size from its pivot, anchors and
 * parent.
 */
#include <gtest/gtest.h>

#include "PlatformFixture.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

namespace {

using platform::Vector2;

class RectTransformTest : public testing_support::PlatformFixture {
 protected:
  platform::RectTransform& Rect(platform::SceneObject* parent = nullptr) {
    return Rt().GetScene().CreateObject("rect", parent).AddComponent<platform::RectTransform>();
  }
};

TEST_F(RectTransformTest, AnchoredPositionAndSizeDeltaAreTheOffsetsSeenFromThePivot) {
  auto& rect = Rect();
  // The pivot is the middle of the top edge, so a 392 by 107 size reaches 196 to each side and 107
  // down from it.
  rect.pivot = {0.5f, 1.0f};
  rect.SetSizeDelta({392, 107});
  EXPECT_EQ(rect.offsetMin, (Vector2{-196, -107}));
  EXPECT_EQ(rect.offsetMax, (Vector2{196, 0}));
  rect.SetAnchoredPosition({0, -36});
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{0, -36}));
  EXPECT_EQ(rect.SizeDelta(), (Vector2{392, 107})) << "moving keeps the size";
  // The pivot stays at (0, -36), so the lower left corner moves to (-50, -36 - 50) = (-50, -86).
  rect.SetSizeDelta({100, 50});
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{0, -36})) << "resizing keeps the position";
  EXPECT_EQ(rect.offsetMin, (Vector2{-50, -86}));
}

TEST_F(RectTransformTest, TheRectangleSpansItsParentsOverItsAnchorsAndTheScreenAtTheTop) {
  Rt().SetScreenSize(1080, 2340);
  auto& canvas = Rect();
  canvas.StretchOverParent();
  auto& panel = Rect(&canvas.Object());
  // The anchors span half the canvas each way, and the size delta is added: 540 - 40 = 500 wide
  // and 1170 + 10 = 1180 high.
  panel.anchorMin = {0.0f, 0.25f};
  panel.anchorMax = {0.5f, 0.75f};
  panel.SetSizeDelta({-40, 10});
  auto& fixed = Rect(&panel.Object());
  fixed.SetSizeDelta({400, 300});
  EXPECT_EQ(canvas.RectSize(), (Vector2{1080, 2340}));
  EXPECT_EQ(panel.RectSize(), (Vector2{500, 1180}));
  EXPECT_EQ(fixed.RectSize(), (Vector2{400, 300})) << "anchors at one point: the size delta alone";
  // This object has no rectangle of its own. The one below it takes the screen's size, not the 400
  // by 300 of its grandparent.
  auto& plain = Rt().GetScene().CreateObject("plain", &fixed.Object());
  auto& stretched = Rect(&plain);
  stretched.StretchOverParent();
  EXPECT_EQ(stretched.RectSize(), (Vector2{1080, 2340})) << "a parent with no rectangle counts as the screen";
}

}  // namespace
