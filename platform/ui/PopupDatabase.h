// The popup database: popup templates by name, and fetching a fresh hidden instance of one.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Scene.h"
#include "platform/ui/Ui.h"

namespace platform {

// One per runtime. Fetch instantiates the named template (named after the popup, under the popup
// root when one is set and alive, else at the scene root) and hides its popup container at once
// without running its events; the object stays active, so its components' first-frame step runs
// before a show asked in the same frame (which the deferral rule puts two frames later). The tree
// takes the runtime's TemplateFinish step after its template's builder. The instance destroys itself
// once it has hidden. An unknown name, or a template whose root object has no popup container, gives
// none and an error line naming the popup.
class PopupDatabase {
 public:
  static PopupDatabase& Get();

  // Replaces a template registered under the same name.
  static void Register(std::string name, Prefab prefab);
  static bool Contains(std::string_view name);
  static Ref<PopupContainer> Fetch(std::string_view name);
  // The object new popups are placed under (the popup canvas); none places them at the root.
  static void SetPopupRoot(SceneObject* root);

 private:
  std::map<std::string, Prefab, std::less<>> prefabs_;
  Ref<SceneObject> root_;
};

}  // namespace platform
