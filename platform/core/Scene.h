// Scene objects and components with the engine's life cycle: created, enabled, first frame, every
// frame, disabled, destroyed; destruction deferred to the end of the frame; liveness handles.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class Runtime;
class Scene;
class SceneObject;

// Base of everything a liveness handle can point at. The token dies with the object.
class Lifetime {
 public:
  std::weak_ptr<const char> LifeToken() const { return token_; }

 protected:
  Lifetime() = default;
  ~Lifetime() = default;
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

 private:
  std::shared_ptr<const char> token_ = std::make_shared<const char>('\0');
};

// A weak, identity-compared handle that reads as none once its object has been destroyed
// (at the end of the frame of the destroy request, not before).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object) {
    if (object != nullptr) token_ = object->LifeToken();
  }
  Ref(T& object) : Ref(&object) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

  T* Get() const { return token_.expired() ? nullptr : object_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // Engine equality: a destroyed object equals none; live objects compare by identity.
  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  T* object_ = nullptr;
  std::weak_ptr<const char> token_;
};

// A behaviour attached to a scene object. Overrides of its hooks call the base first (OnFrame has no
// base to call).
class Component : public Lifetime {
 public:
  virtual ~Component() = default;

  SceneObject& Object() const { return *object_; }
  bool IsStarted() const { return started_; }
  // Live and neither destroyed nor waiting to be destroyed.
  bool IsAlive() const;

 protected:
  Component() = default;

  // Once, when the component exists with its object tree and editor references (or at the first
  // activation, for a component added to an inactive object).
  virtual void OnCreated() {}
  // After creation while active, and again at every reactivation.
  virtual void OnEnabled() {}
  // Once, at the first frame step after creation or first activation, before any OnFrame.
  virtual void OnFirstFrame() {}
  // At deactivation, and before an enabled component is destroyed.
  virtual void OnDisabled() {}
  // When the deferred destroy is carried out.
  virtual void OnDestroyed() {}

 public:
  // A named message from outside (the Android side's callbacks); the default ignores it and
  // answers false.
  virtual bool OnNamedCallback(std::string_view method, const std::optional<std::string>& argument) {
    (void)method;
    (void)argument;
    return false;
  }

 private:
  friend class Scene;
  friend class SceneObject;

  // Every frame, for active started components. The default does nothing but take the component
  // off the scene's per-frame list, so a component without frame work costs no frame anything; it
  // is private so that no override can call it.
  virtual void OnFrame() { takesFrames_ = false; }

  SceneObject* object_ = nullptr;
  std::size_t sceneIndex_ = 0;      // index in the scene's creation-ordered list
  std::size_t frameWalkIndex_ = 0;  // index in the scene's per-frame list while inFrameWalk_
  bool takesFrames_ = true;
  bool inFrameWalk_ = false;  // started, and not yet found to have no frame work
  bool created_ = false;
  bool enabled_ = false;  // OnEnabled ran and OnDisabled has not run since
  bool started_ = false;
  bool awaitingStart_ = false;  // in the scene's start queue
};

// A builder of an object tree: adds components and children and sets the editor references.
using Prefab = std::function<void(SceneObject& root)>;

class SceneObject : public Lifetime {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const;
  // Deactivating runs OnDisabled on the enabled components below; activating runs OnEnabled at once
  // (and OnCreated first for components that never had it).
  void SetActive(bool active);

  SceneObject* Parent() const { return parent_; }
  const std::vector<SceneObject*>& Children() const { return children_; }
  // Placing an object under itself or one of its descendants is refused with an error line.
  void SetParent(SceneObject* parent);

  // Adds a component. Outside a prefab build and on an active object, OnCreated and OnEnabled run
  // inside the call.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }

  // The first component of type T (or derived from it) on this object, or null.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  // The first component of type T on this object or below it (depth first), or null.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = true) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // The first descendant with this name (depth first, creation order); "A/B" walks a path.
  SceneObject* FindChild(std::string_view path) const;

  bool IsPendingDestroy() const { return pendingDestroy_; }
  bool IsKeptAcrossScenes() const { return keptAcrossScenes_; }
  Scene& GetScene() const { return scene_; }

 private:
  friend class Scene;
  void Attach(std::unique_ptr<Component> component);
  void RefreshPendingDestroy();

  Scene& scene_;
  std::string name_;
  bool activeSelf_ = true;
  bool pendingDestroy_ = false;    // destroyed at the end of the frame, itself or with an ancestor
  bool destroyRequested_ = false;  // Destroy was called on this object itself
  bool keptAcrossScenes_ = false;
  std::size_t sceneIndex_ = 0;  // index in the scene's creation-ordered list
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

class Scene {
 public:
  explicit Scene(Runtime& runtime);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // A new empty, active object at the root (or under `parent`).
  SceneObject& CreateObject(std::string name = "", SceneObject* parent = nullptr);
  // Builds the prefab's whole tree, then runs OnCreated and OnEnabled of its components in
  // creation order. First-frame set-up follows at the next frame step.
  SceneObject& Instantiate(const Prefab& prefab, SceneObject* parent = nullptr, std::string name = "");

  // Deferred to the end of the current frame: OnDisabled, then OnDestroyed, then handles read none.
  // It takes the children the object has then: one moved out meanwhile lives on, one moved in goes.
  void Destroy(SceneObject& object);
  void KeepAcrossScenes(SceneObject& object);
  // Destroys (deferred) every root object not kept across scenes, as a scene load does.
  void UnloadSceneObjects();

  // The first component of type T, in creation order, whose object is not destroyed.
  template <class T>
  T* FindFirst() const {
    for (auto* c : components_)
      if (c != nullptr)
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  // The first object with this name, in creation order, that is not destroyed.
  SceneObject* FindByName(std::string_view name) const;
  const std::vector<std::unique_ptr<SceneObject>>& Objects() const { return objects_; }

  // Runs the end-of-frame destruction now; for the runtime's shutdown.
  void DestroyEverything();

 private:
  friend class SceneObject;
  void Register(Component& component);
  void Register(std::unique_ptr<SceneObject> object);
  // `activeAsOf`: the value of activationChanges_ when the component's object was last known to be
  // active in the hierarchy.
  void Awaken(Component& component, std::uint64_t activeAsOf);
  // Whether the object is still active in the hierarchy, known to be as of `activeAsOf`; walks up its
  // parents only when an activation has changed since, and then brings `activeAsOf` up to date.
  bool StillActive(const SceneObject& object, std::uint64_t& activeAsOf) const;
  void Compact();
  void RunFirstFrames();
  void JoinFrameWalk();
  void RunFrames();
  void ProcessDestroyQueue();
  void DestroyNow(SceneObject& object);
  void Enable(SceneObject& object, std::uint64_t activeAsOf);
  void Disable(SceneObject& object);
  std::size_t BeginChildWalk(const SceneObject& object);
  void EndChildWalk();

  Runtime& runtime_;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
  std::vector<Component*> components_;                 // creation order; null once destroyed
  // The started components whose OnFrame does work (or has not run yet), in creation order; null
  // once destroyed. Components join it as they start, so those never started cost a frame nothing.
  std::vector<Component*> frameTakers_;
  std::vector<Component*> joining_;  // started in this step, in creation order
  std::vector<Ref<SceneObject>> destroyQueue_;
  std::vector<Component*> awakenQueue_;  // components added during a prefab build
  // Enabled components not started yet, for the next first-frame step; only they are visited then,
  // so a frame costs nothing for the components that started long ago.
  std::vector<Component*> startQueue_;
  std::vector<Component*> starting_;  // the queue being run (its buffer kept)
  int buildDepth_ = 0;
  std::vector<std::vector<SceneObject*>> childWalks_;  // one per level of a running walk
  std::size_t childWalkDepth_ = 0;
  bool hasDeadEntries_ = false;
  // Counts every change of an object's own activity or of its parent, so a walk that found an object
  // active need not look up its parents again until the count moves.
  std::uint64_t activationChanges_ = 0;
  // An `activeAsOf` that the count never reaches: the object's activity must be looked up.
  static constexpr std::uint64_t kActivityUnknown = ~std::uint64_t{0};
};

}  // namespace platform
