// The whole app started for a benchmark from its start scene, as the player starts it, up to its
// category list.
#pragma once

#include <string>

#include "foundation/GameConstants.h"
#include "foundation/ServiceLocator.h"
#include "platform/core/Runtime.h"
#include "platform/data/Assets.h"
#include "player/DataFolders.h"
#include "shell/AppScene.h"
#include "shell/BaseCustomUIView.h"
#include "shell/SimpleViewController.h"

namespace bench {

inline BaseCustomUIView* View(const std::string& name) {
  return ServiceLocator::Instance().Resolve<SimpleViewController>().GetView(name);
}

// Builds the start scene on the bundled assets and steps until the category list is visible, for a
// minute of frames at the most; false when it did not get there. Saves stay in memory.
inline bool StartToCategoryList(platform::Runtime& runtime) {
  platform::AssetStore::SetSearchPath(player::DefaultAssetFolders());
  BuildAppStartScene(runtime.GetScene());
  return runtime.StepUntil(
      [] {
        const auto* modes = ServiceLocator::Instance().IsRegistered<SimpleViewController>()
                                ? View(GameConstants::SELECT_MODE_VIEW_NAME)
                                : nullptr;
        return modes != nullptr && modes->IsVisible();
      },
      60 * 30);
}

}  // namespace bench
