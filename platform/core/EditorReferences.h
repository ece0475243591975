// Helpers for the editor references a component holds to objects and components, any of which a
// template may leave unset.
#pragma once

#include "platform/core/Scene.h"

namespace platform {

// Activates or deactivates the referenced object; an unset reference does nothing.
inline void SetActiveIfPresent(SceneObject* object, bool active) {
  if (object != nullptr) object->SetActive(active);
}

// The object of the referenced component; none for an unset reference.
template <class C>
SceneObject* ObjectOf(C* component) {
  return component != nullptr ? &component->Object() : nullptr;
}

}  // namespace platform
