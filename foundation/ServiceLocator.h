// The process-wide registry of services, keyed by the type named at registration.
#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>

#include "platform/core/TypeName.h"

class ServiceLocator {
 public:
  static ServiceLocator& Instance();

  // Stores the service under the key T (not the object's own class S), silently replacing an earlier entry.
  template <class T, class S>
  requires std::derived_from<S, T> || std::same_as<S, T>
  void Register(std::shared_ptr<S> service) {
    Entry entry{std::static_pointer_cast<T>(std::move(service)), nullptr};
    if constexpr (std::is_default_constructible_v<S>) {
      entry.makeNew = [] {
        return std::static_pointer_cast<void>(std::static_pointer_cast<T>(std::make_shared<S>()));
      };
    }
    _serviceCache[std::type_index(typeid(T))] = std::move(entry);
  }

  // The service registered under T. Throws std::invalid_argument
  // "Type '{0}' has not been registered." with T's short name when T was never registered.
  template <class T>
  T& Resolve() {
    return *static_cast<T*>(Find<T>().service.get());
  }

  // A new object of the class of the service registered under T, made with its parameterless constructor.
  // Same failure as Resolve; a class without such a constructor throws std::logic_error. Nothing in the app
  // calls it.
  template <class T>
  std::shared_ptr<T> CreateNewInstanceOfService() {
    const Entry& entry = Find<T>();
    if (!entry.makeNew) ThrowNotConstructible(platform::ShortTypeName<T>());
    return std::static_pointer_cast<T>(entry.makeNew());
  }

  template <class T>
  bool IsRegistered() const {
    return _serviceCache.contains(std::type_index(typeid(T)));
  }

  // Starts an empty registry, as a new process would. Called through ResetProcessState.
  static void ResetForNewProcess();

 private:
  struct Entry {
    std::shared_ptr<void> service;  // points at the T part of the object
    std::function<std::shared_ptr<void>()> makeNew;
  };

  template <class T>
  const Entry& Find() {
    const auto it = _serviceCache.find(std::type_index(typeid(T)));
    if (it == _serviceCache.end()) ThrowNotRegistered(platform::ShortTypeName<T>());
    return it->second;
  }

  [[noreturn]] static void ThrowNotRegistered(const std::string& shortName);
  [[noreturn]] static void ThrowNotConstructible(const std::string& shortName);

  std::unordered_map<std::type_index, Entry> _serviceCache;
};
