/*
 * Creates the recycling list that the selection screens place under their header.
 */
#include "selection/SelectionAssetParts.h"

#include "platform/core/Runtime.h"
#include "platform/ui/RecyclingList.h"

using platform::SceneObject;

SceneObject& AddSelectionList(SceneObject& view, const char* name) {
  SceneObject& list = UiChild(view, name);
  auto& rect = *list.GetComponent<platform::RectTransform>();
  rect.StretchOverParent();
  // After stretching, this lowers only the top edge, by the header's 320 units.
  rect.offsetMax = {0, -kSelectionHeaderHeight};
  auto& recycling = list.AddComponent<platform::RecyclingList>();
  // Matches the rectangle above: a screen height of 1920 gives a window of 1600.
  recycling.SetViewportHeight(static_cast<float>(platform::Runtime::Current().ScreenHeight()) -
                              kSelectionHeaderHeight);
  return list;
}
