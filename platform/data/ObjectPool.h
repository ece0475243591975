// An object pool keyed by resource path: objects made from a template are given back (deactivated)
// and reused by the next spawn of the same template.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/data/Assets.h"

namespace platform {

// One per runtime. Rules:
// - Spawn takes an object given back earlier from the same source (a resource path; a loaded
//   template counts as its own path), else instantiates the template: its creation and enabling
//   steps run inside the call and its first-frame step at the next frame step.
// - A reused object is placed (under the parent, or at the scene root) before it is activated: its
//   enabling step runs again and sees its new place; its first-frame step never runs again.
// - A path with no template spawns nothing (none, and an error line naming the path).
// - GiveBack deactivates the object (its disabling step runs) and moves it to the scene root, so
//   destroying its former parent does not take it along. Giving back an object that is already in
//   the pool does nothing. An object the pool did not make is deactivated with a warning line and
//   is not reused.
// - Objects destroyed while in the pool are skipped.
class ObjectPool {
 public:
  static ObjectPool& Get();

  static SceneObject* Spawn(std::string_view path, SceneObject* parent = nullptr);
  static SceneObject* Spawn(const PrefabAsset& prefab, SceneObject* parent = nullptr);
  static void GiveBack(SceneObject& object);

  // Objects of this source waiting in the pool.
  static std::size_t PooledCount(std::string_view path);
  // Whether the object was made by the pool (in use or given back).
  static bool IsPooledObject(const SceneObject& object);

 private:
  struct Record {
    Ref<SceneObject> object;
    std::string path;
    bool inPool = false;
  };

  SceneObject* SpawnFrom(const std::string& path, const Prefab& prefab, SceneObject* parent);
  Record* Find(const SceneObject& object);
  void Prune();

  std::vector<Record> records_;  // every live object the pool made, in creation order
};

}  // namespace platform
