// A parameterless UI event: listeners run in the order they were added.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Rules:
// - Invoke runs the listeners present when it starts, in the order they were added. A listener
//   added during an invocation runs from the next invocation on.
// - RemoveAllListeners during an invocation also stops the listeners not yet reached.
// - A listener that throws is logged as an engine error; the remaining listeners still run.
class UiEvent {
 public:
  void AddListener(std::function<void()> listener);
  void RemoveAllListeners();
  void Invoke();
  std::size_t ListenerCount() const { return listeners_.size(); }

 private:
  struct Listener {
    std::function<void()> call;
    bool removed = false;
  };
  std::vector<std::shared_ptr<Listener>> listeners_;
};

}  // namespace platform
