/*
 * Returns a builder that fills a given root object with the loading view: the view and the loading
 * flow sit on the root, the bar is its child, and the percentage text is a child of the bar.
 */
#include "shell/LoadingViewPrefab.h"

#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"
#include "platform/ui/Widgets.h"
#include "shell/FirstLoadingView.h"
#include "shell/ProgressTargetLocalize.h"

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
    // The bar's percentage, after the localised word for loading.
    auto& progressText = root.GetScene().CreateObject("ProgressText", &bar);
    progressText.AddComponent<platform::Text>();
    loading.loadingProgressor->textTarget = &progressText.AddComponent<platform::TextProgressTarget>();
    // Sits on the same object as the text target, since it looks that target up on its own object
    // in its first frame.
    progressText.AddComponent<ProgressTargetLocalize>()._localizedString.term = kLoadingTerm;
  };
}
