/*
 * Finds a tagged object by scanning the current scene's objects and their components on each call;
 * nothing is cached, so the cost grows with the scene.
 */
#include "platform/ui/UiTags.h"

#include "platform/core/Runtime.h"

namespace platform {

SceneObject* UiTags::Find(std::string_view category, std::string_view name) {
  for (const auto& object : Runtime::Current().GetScene().Objects()) {
    if (!object || object->IsPendingDestroy()) continue;
    for (const auto& component : object->Components())
      if (auto* tag = dynamic_cast<const UiTag*>(component.get()))
        if (tag->category == category && tag->name == name) return object.get();
  }
  return nullptr;
}

}  // namespace platform
