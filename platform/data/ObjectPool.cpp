/*
 * Hands out scene objects by the path of their template and takes them back for reuse. A record is
 * added when an object is instantiated and kept while that object exists; its inPool flag tells
 * waiting from in use. The static calls go to the pool of the current runtime, and both Spawn
 * forms meet in SpawnFrom.
 */
#include "platform/data/ObjectPool.h"

#include <algorithm>

#include "platform/core/EngineLog.h"
#include "platform/core/Runtime.h"

namespace platform {

ObjectPool& ObjectPool::Get() { return Runtime::Current().Facility<ObjectPool>(); }

SceneObject* ObjectPool::Spawn(std::string_view path, SceneObject* parent) {
  const std::string key(path);
  const auto asset = AssetStore::Load<PrefabAsset>(key);
  if (!asset) {
    EngineLog::Error("object pool: no template at " + key);
    return nullptr;
  }
  return Get().SpawnFrom(key, asset->GetPrefab(), parent);
}

SceneObject* ObjectPool::Spawn(const PrefabAsset& prefab, SceneObject* parent) {
  return Get().SpawnFrom(prefab.Path(), prefab.GetPrefab(), parent);
}

SceneObject* ObjectPool::SpawnFrom(const std::string& path, const Prefab& prefab, SceneObject* parent) {
  // Removes records whose reference is empty, since the loop dereferences each candidate's object.
  Prune();
  for (Record& record : records_) {
    if (!record.inPool || record.path != path || record.object->IsPendingDestroy()) continue;
    SceneObject& object = *record.object;
    // Cleared before activation: the enabling step may spawn again, which must not pick this
    // object and may reallocate records_, so `record` is not used after this.
    record.inPool = false;
    object.SetParent(parent);
    object.SetActive(true);
    return &object;
  }
  SceneObject& made = Runtime::Current().GetScene().Instantiate(prefab, parent);
  records_.push_back({Ref<SceneObject>(made), path, false});
  return &made;
}

void ObjectPool::GiveBack(SceneObject& object) {
  ObjectPool& pool = Get();
  Record* record = pool.Find(object);
  if (record == nullptr) {
    EngineLog::Warning("object pool: " + object.Name() + " was not made by the pool");
    object.SetActive(false);
    return;
  }
  if (record->inPool) return;
  // Set before the disabling step runs, so a GiveBack of the same object from inside it returns at
  // the check above.
  record->inPool = true;
  object.SetActive(false);
  object.SetParent(nullptr);
}

std::size_t ObjectPool::PooledCount(std::string_view path) {
  ObjectPool& pool = Get();
  pool.Prune();
  return static_cast<std::size_t>(std::count_if(
      pool.records_.begin(), pool.records_.end(),
      [path](const Record& r) { return r.inPool && r.path == path && !r.object->IsPendingDestroy(); }));
}

bool ObjectPool::IsPooledObject(const SceneObject& object) { return Get().Find(object) != nullptr; }

// Linear search by address. The pointer holds only until records_ next changes.
ObjectPool::Record* ObjectPool::Find(const SceneObject& object) {
  for (Record& record : records_)
    if (record.object.Get() == &object) return &record;
  return nullptr;
}

void ObjectPool::Prune() {
  // One waiting to be destroyed stays known: it may yet be given back and rescued from its parent.
  std::erase_if(records_, [](const Record& r) { return !r.object; });
}

}  // namespace platform
