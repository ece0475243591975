#include "shell/LoadingViewPrefab.h"

#include "platform/core/Transform.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"
#include "shell/FirstLoadingView.h"

platform::Prefab LoadingViewPrefab() {
  return [](platform::SceneObject& root) {
    root.SetName(kLoadingViewName);
    root.AddComponent<platform::RectTransform>().StretchOverParent();
    auto& view = root.AddComponent<platform::ViewContainer>();
    view.startHidden = false;  // on screen from the first frame
    view.hideSeconds = 0.2;
    auto& bar = root.GetScene().CreateObject("ProgressBar", &root);
    auto& loading = root.AddComponent<Scipts::CustomViews::FirstLoadingViews::FirstLoadingView>();
    loading.loadingProgressor = &bar.AddComponent<platform::ProgressBar>();
  };
}
