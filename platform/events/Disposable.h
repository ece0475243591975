// Disposables: values that end something once when disposed; dropping one ends nothing.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Disposable {
 public:
  Disposable() = default;
  static Disposable Create(std::function<void()> onDispose);

  // Ends what this stands for; later calls (on this or any copy) do nothing.
  void Dispose();
  bool IsDisposed() const;

 private:
  struct State {
    std::function<void()> onDispose;
    bool disposed = false;
  };
  std::shared_ptr<State> state_;
};

// Collects disposables. Clear ends every member and stays usable; Dispose ends every member, and a
// member added afterwards is ended at once.
class DisposableGroup {
 public:
  void Add(Disposable d);
  void Clear();
  void Dispose();
  bool IsDisposed() const { return disposed_; }
  std::size_t Count() const { return members_.size(); }

 private:
  std::vector<Disposable> members_;
  bool disposed_ = false;
};

}  // namespace platform
