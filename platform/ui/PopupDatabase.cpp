/*
 * Maps names to templates and turns one into a hidden popup ready for Show. Fetch builds the tree,
 * requires a container on its root and then prepares that container; a tree that fails the check
 * is destroyed again.
 */
#include "platform/ui/PopupDatabase.h"

#include "platform/core/EngineLog.h"
#include "platform/core/Runtime.h"
#include "platform/data/TemplateFinish.h"

namespace platform {

PopupDatabase& PopupDatabase::Get() { return Runtime::Current().Facility<PopupDatabase>(); }

void PopupDatabase::Register(std::string name, Prefab prefab) {
  Get().prefabs_.insert_or_assign(std::move(name), std::move(prefab));
}

bool PopupDatabase::Contains(std::string_view name) {
  const auto& prefabs = Get().prefabs_;
  return prefabs.find(name) != prefabs.end();
}

void PopupDatabase::SetPopupRoot(SceneObject* root) { Get().root_ = Ref<SceneObject>(root); }

Ref<PopupContainer> PopupDatabase::Fetch(std::string_view name) {
  PopupDatabase& db = Get();
  const auto it = db.prefabs_.find(name);
  if (it == db.prefabs_.end()) {
    EngineLog::Error("Popup database has no popup named \"" + std::string(name) + "\"");
    return nullptr;
  }
  Scene& scene = Runtime::Current().GetScene();
  const Prefab& builder = it->second;
  SceneObject& object = scene.Instantiate(
      [&builder](SceneObject& root) {
        builder(root);
        TemplateFinish::Apply(root);
      },
      db.root_.Get(), std::string(name));
  auto* popup = object.GetComponent<PopupContainer>();
  if (popup == nullptr) {
    EngineLog::Error("Popup \"" + std::string(name) + "\" has no popup container");
    scene.Destroy(object);
    return nullptr;
  }
  // Comes after instantiation, since creating the container sets its own start state. It also
  // stamps this frame as a change, so a Show in the same frame is deferred.
  popup->HideSilently();
  // Makes the popup's hidden step destroy the object instead of deactivating it.
  popup->destroyWhenHidden_ = true;
  return Ref<PopupContainer>(popup);
}

}  // namespace platform
