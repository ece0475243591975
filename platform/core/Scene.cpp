#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/EngineLog.h"
#include "platform/core/LoggedFailure.h"
#include "platform/core/Runtime.h"

namespace platform {
namespace {

// What a component's hook raises is logged as an error of that hook, and the frame goes on with the
// other components, as the engine does.
template <class Hook>
void RunHook(const Component& component, const char* hook, Hook&& run) {
  RunLoggingFailure({hook, &component.Object().Name(), FailureReason::WhatText}, run);
}

}  // namespace

bool Component::IsAlive() const { return object_ != nullptr && !object_->IsPendingDestroy(); }

// --- SceneObject -------------------------------------------------------------------------------

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

bool SceneObject::ActiveInHierarchy() const {
  for (const SceneObject* o = this; o != nullptr; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = ActiveInHierarchy();
  activeSelf_ = active;
  ++scene_.activationChanges_;
  const bool nowActive = ActiveInHierarchy();
  if (wasActive && !nowActive) scene_.Disable(*this);
  if (!wasActive && nowActive) scene_.Enable(*this, scene_.activationChanges_);
}

void SceneObject::SetParent(SceneObject* parent) {
  if (parent == parent_ || parent == this) return;
  for (const SceneObject* above = parent; above != nullptr; above = above->parent_)
    if (above == this) {
      // Linking it would close a loop that every walk up the hierarchy would follow forever.
      EngineLog::Error("cannot place " + name_ + " under its own descendant " + parent->name_);
      return;
    }
  const bool wasActive = ActiveInHierarchy();
  if (parent_ != nullptr) std::erase(parent_->children_, this);
  parent_ = parent;
  ++scene_.activationChanges_;
  if (parent_ != nullptr) parent_->children_.push_back(this);
  // A deferred destroy takes the subtree its object has at the end of the frame.
  if (pendingDestroy_ || (parent_ != nullptr && parent_->pendingDestroy_)) RefreshPendingDestroy();
  const bool nowActive = ActiveInHierarchy();
  if (wasActive && !nowActive) scene_.Disable(*this);
  if (!wasActive && nowActive) scene_.Enable(*this, scene_.activationChanges_);
}

void SceneObject::RefreshPendingDestroy() {
  pendingDestroy_ = destroyRequested_ || (parent_ != nullptr && parent_->pendingDestroy_);
  for (SceneObject* child : children_) child->RefreshPendingDestroy();
}

SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty()) {
    const auto slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const SceneObject* child : current->children_)
      if (child->name_ == segment) {
        next = child;
        break;
      }
    if (next == nullptr) return nullptr;
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return current == this ? nullptr : const_cast<SceneObject*>(current);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.object_ = this;
  components_.push_back(std::move(component));
  scene_.Register(c);
  if (scene_.buildDepth_ > 0) {
    scene_.awakenQueue_.push_back(&c);
  } else if (ActiveInHierarchy()) {
    scene_.Awaken(c, scene_.activationChanges_);
  }
}

// --- Scene -------------------------------------------------------------------------------------

Scene::Scene(Runtime& runtime) : runtime_(runtime) {
  runtime_.AddPhaseWork(FrameSlot::FirstFrames, [this] { RunFirstFrames(); });
  runtime_.AddPhaseWork(FrameSlot::ComponentFrames, [this] { RunFrames(); });
  runtime_.AddPhaseWork(FrameSlot::Destruction, [this] { ProcessDestroyQueue(); });
}

Scene::~Scene() { DestroyEverything(); }

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject& ref = *object;
  Register(std::move(object));
  if (parent != nullptr) {
    ref.parent_ = parent;
    parent->children_.push_back(&ref);
  }
  return ref;
}

SceneObject& Scene::Instantiate(const Prefab& prefab, SceneObject* parent, std::string name) {
  ++buildDepth_;
  SceneObject* root = nullptr;
  try {
    root = &CreateObject(std::move(name), parent);
    if (prefab) prefab(*root);
  } catch (...) {
    --buildDepth_;
    throw;
  }
  if (--buildDepth_ == 0) {
    // Hooks run once the whole tree and its references exist; hooks may instantiate further.
    std::vector<Component*> pending;
    pending.swap(awakenQueue_);
    for (Component* c : pending)
      if (c->object_->ActiveInHierarchy()) Awaken(*c, activationChanges_);
  }
  return *root;
}

void Scene::Register(Component& component) {
  component.sceneIndex_ = components_.size();
  components_.push_back(&component);
}

void Scene::Register(std::unique_ptr<SceneObject> object) {
  object->sceneIndex_ = objects_.size();
  objects_.push_back(std::move(object));
}

bool Scene::StillActive(const SceneObject& object, std::uint64_t& activeAsOf) const {
  if (activeAsOf == activationChanges_) return true;
  if (!object.ActiveInHierarchy()) return false;
  activeAsOf = activationChanges_;
  return true;
}

void Scene::Awaken(Component& c, std::uint64_t activeAsOf) {
  if (!c.created_) {
    c.created_ = true;
    RunHook(c, "OnCreated", [&c] { c.OnCreated(); });
  }
  if (!c.enabled_ && StillActive(*c.object_, activeAsOf)) {
    c.enabled_ = true;
    if (!c.started_ && !c.awaitingStart_) {
      c.awaitingStart_ = true;
      startQueue_.push_back(&c);
    }
    RunHook(c, "OnEnabled", [&c] { c.OnEnabled(); });
  }
}

void Scene::Enable(SceneObject& object, std::uint64_t activeAsOf) {
  const std::size_t count = object.components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (!StillActive(object, activeAsOf)) return;  // a hook deactivated it again
    Awaken(*object.components_[i], activeAsOf);
  }
  // An active child of an object still active is active: the walk up is made again only after a
  // hook has changed some activation.
  if (object.children_.empty()) return;
  const std::size_t level = BeginChildWalk(object);
  for (std::size_t i = 0; i < childWalks_[level].size(); ++i) {
    if (!StillActive(object, activeAsOf)) break;
    SceneObject* child = childWalks_[level][i];
    // A child that a hook has moved elsewhere meanwhile is checked from scratch.
    if (child->activeSelf_) Enable(*child, child->parent_ == &object ? activeAsOf : kActivityUnknown);
  }
  EndChildWalk();
}

std::size_t Scene::BeginChildWalk(const SceneObject& object) {
  // A hook may add, remove or move children while a walk runs, so each level walks a copy; the
  // copies' buffers are kept, so activating a tree again does not allocate.
  const std::size_t level = childWalkDepth_++;
  if (childWalks_.size() <= level) childWalks_.emplace_back();
  childWalks_[level].assign(object.children_.begin(), object.children_.end());
  return level;
}

void Scene::EndChildWalk() { childWalks_[--childWalkDepth_].clear(); }

void Scene::Disable(SceneObject& object) {
  const std::size_t count = object.components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component& c = *object.components_[i];
    if (c.enabled_) {
      c.enabled_ = false;
      RunHook(c, "OnDisabled", [&c] { c.OnDisabled(); });
    }
  }
  if (object.children_.empty()) return;
  const std::size_t level = BeginChildWalk(object);
  for (std::size_t i = 0; i < childWalks_[level].size(); ++i)
    if (SceneObject* child = childWalks_[level][i]; child->activeSelf_) Disable(*child);
  EndChildWalk();
}

void Scene::RunFirstFrames() {
  // Components enabled while this runs start at the next frame step. Those of this step start in
  // creation order, whatever the order they were enabled in.
  starting_.swap(startQueue_);
  std::sort(starting_.begin(), starting_.end(),
            [](const Component* a, const Component* b) { return a->sceneIndex_ < b->sceneIndex_; });
  for (Component* c : starting_) {
    c->awaitingStart_ = false;
    // Disabled again since it was queued: its next enabling queues it again.
    if (c->started_ || !c->enabled_) continue;
    c->started_ = true;
    joining_.push_back(c);
    RunHook(*c, "OnFirstFrame", [c] { c->OnFirstFrame(); });
  }
  starting_.clear();
  JoinFrameWalk();
}

void Scene::JoinFrameWalk() {
  if (joining_.empty()) return;
  // Both lists are in creation order: merge from the back, in place, so the walk keeps that order.
  // Destroyed entries are gone by now (the end of each frame compacts); any left shift the rest.
  const bool shifted = std::erase(frameTakers_, nullptr) > 0;
  std::size_t old = frameTakers_.size();
  std::size_t added = joining_.size();
  frameTakers_.resize(old + added);
  for (std::size_t at = old + added; added > 0;) {
    --at;
    if (old > 0 && frameTakers_[old - 1]->sceneIndex_ > joining_[added - 1]->sceneIndex_) {
      frameTakers_[at] = frameTakers_[--old];
    } else {
      frameTakers_[at] = joining_[--added];
    }
  }
  for (std::size_t i = shifted ? 0 : old; i < frameTakers_.size(); ++i) {
    frameTakers_[i]->frameWalkIndex_ = i;
    frameTakers_[i]->inFrameWalk_ = true;
  }
  joining_.clear();
}

void Scene::RunFrames() {
  bool anyLeft = false;
  const std::size_t count = frameTakers_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = frameTakers_[i];
    if (c == nullptr || !c->started_ || !c->enabled_) continue;
    RunHook(*c, "OnFrame", [c] { c->OnFrame(); });
    anyLeft = anyLeft || !c->takesFrames_;
  }
  if (!anyLeft) return;
  // Those that turned out to have no frame work leave the list; the order of the others stays.
  std::size_t kept = 0;
  for (Component* c : frameTakers_) {
    if (c != nullptr && !c->takesFrames_) {
      c->inFrameWalk_ = false;
      continue;
    }
    if (c != nullptr) c->frameWalkIndex_ = kept;
    frameTakers_[kept++] = c;
  }
  frameTakers_.resize(kept);
}

void Scene::Destroy(SceneObject& object) {
  // Asked for itself even when doomed through its parent: it may yet be taken out of that parent.
  if (object.destroyRequested_) return;
  object.destroyRequested_ = true;
  std::vector<SceneObject*> stack{&object};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->pendingDestroy_ = true;
    stack.insert(stack.end(), o->children_.begin(), o->children_.end());
  }
  destroyQueue_.emplace_back(&object);
}

void Scene::KeepAcrossScenes(SceneObject& object) {
  SceneObject* root = &object;
  while (root->parent_ != nullptr) root = root->parent_;
  root->keptAcrossScenes_ = true;
}

void Scene::UnloadSceneObjects() {
  std::vector<SceneObject*> roots;
  for (const auto& o : objects_)
    if (o && o->parent_ == nullptr && !o->keptAcrossScenes_) roots.push_back(o.get());
  for (SceneObject* root : roots) Destroy(*root);
}

SceneObject* Scene::FindByName(std::string_view name) const {
  for (const auto& o : objects_)
    if (o && !o->pendingDestroy_ && o->name_ == name) return o.get();
  return nullptr;
}

void Scene::ProcessDestroyQueue() {
  // Destroy handlers may destroy more objects; those go in the same pass.
  while (!destroyQueue_.empty()) {
    std::vector<Ref<SceneObject>> batch;
    batch.swap(destroyQueue_);
    for (const auto& object : batch)
      if (object) DestroyNow(*object);
  }
  Compact();
}

void Scene::DestroyNow(SceneObject& object) {
  if (object.ActiveInHierarchy()) Disable(object);
  // Collect the subtree first: destroy handlers must still see their parents and children.
  std::vector<SceneObject*> subtree{&object};
  for (std::size_t i = 0; i < subtree.size(); ++i)
    subtree.insert(subtree.end(), subtree[i]->children_.begin(), subtree[i]->children_.end());
  for (SceneObject* o : subtree) {
    const std::size_t count = o->components_.size();
    for (std::size_t i = 0; i < count; ++i) {
      Component& c = *o->components_[i];
      if (c.enabled_) {  // a handler re-activated something: disable before destroying
        c.enabled_ = false;
        RunHook(c, "OnDisabled", [&c] { c.OnDisabled(); });
      }
      if (c.created_) RunHook(c, "OnDestroyed", [&c] { c.OnDestroyed(); });
    }
  }
  if (object.parent_ != nullptr) std::erase(object.parent_->children_, &object);
  object.parent_ = nullptr;
  ++activationChanges_;
  for (SceneObject* o : subtree) {
    for (auto& c : o->components_) {
      components_[c->sceneIndex_] = nullptr;
      if (c->inFrameWalk_) frameTakers_[c->frameWalkIndex_] = nullptr;
      if (c->awaitingStart_) std::erase(startQueue_, c.get());
    }
    objects_[o->sceneIndex_].reset();
  }
  hasDeadEntries_ = true;
}

void Scene::Compact() {
  if (!hasDeadEntries_) return;
  hasDeadEntries_ = false;
  std::erase(components_, nullptr);
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
  std::erase(frameTakers_, nullptr);
  for (std::size_t i = 0; i < frameTakers_.size(); ++i) frameTakers_[i]->frameWalkIndex_ = i;
  std::erase_if(objects_, [](const std::unique_ptr<SceneObject>& o) { return o == nullptr; });
  for (std::size_t i = 0; i < objects_.size(); ++i) objects_[i]->sceneIndex_ = i;
}

void Scene::DestroyEverything() {
  ++buildDepth_;  // nothing created during shutdown wakes up
  for (int pass = 0; pass < 8 && !objects_.empty(); ++pass) {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects_)
      if (o && o->parent_ == nullptr) roots.push_back(o.get());
    for (SceneObject* root : roots) {
      root->pendingDestroy_ = true;
      destroyQueue_.emplace_back(root);
    }
    ProcessDestroyQueue();
  }
  awakenQueue_.clear();
  --buildDepth_;
}

}  // namespace platform
