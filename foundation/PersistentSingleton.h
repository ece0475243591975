// Base of the components that exist once and survive scene loads: the first one created becomes the
// instance; a later duplicate destroys its own scene object.
#pragma once

#include "platform/device/Application.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"

namespace TavroSdk {

template <class T>
class PersistentSingleton : public platform::Component {
 public:
  // The live instance; else the first live T in the scene; else a T on a new unnamed object.
  static T& Instance() {
    if (T* live = _instance.Get()) return *live;
    auto& scene = platform::Runtime::Current().GetScene();
    if (T* found = scene.FindFirst<T>()) {
      _instance = found;
      return *found;
    }
    T& made = scene.CreateObject().AddComponent<T>();
    _instance = &made;
    return made;
  }

  // The live instance or null, without creating one.
  static T* LiveInstance() { return _instance.Get(); }

 protected:
  void OnCreated() override {
    platform::Component::OnCreated();
    if (!platform::Application::IsPlaying()) return;
    if (_instance.Get() == nullptr) {
      _instance = static_cast<T*>(this);
      Object().GetScene().KeepAcrossScenes(Object());
      _enabled = true;
    } else if (_instance.Get() != this) {
      Object().GetScene().Destroy(Object());
    }
  }

  // True when this component is the one live instance (a duplicate is not).
  bool IsTheInstance() const { return _instance.Get() == this; }

  static inline platform::Ref<T> _instance;
  bool _enabled = false;
};

}  // namespace TavroSdk
