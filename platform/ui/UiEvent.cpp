/*
 * Listeners are held as shared records, so a running Invoke and the live list see the same removed
 * flag.
 */
#include "platform/ui/UiEvent.h"

#include <exception>
#include <string>

#include "platform/core/EngineLog.h"

namespace platform {

void UiEvent::AddListener(std::function<void()> listener) {
  if (!listener) return;
  listeners_.push_back(std::make_shared<Listener>(Listener{std::move(listener)}));
}

void UiEvent::RemoveAllListeners() {
  for (auto& listener : listeners_) listener->removed = true;
  listeners_.clear();
}

void UiEvent::Invoke() {
  // Copying the pointers lets a listener add or clear listeners without upsetting this loop, and
  // keeps each callable alive while it runs.
  const auto snapshot = listeners_;
  for (const auto& listener : snapshot) {
    if (listener->removed) continue;
    try {
      listener->call();
    } catch (const std::exception& error) {
      EngineLog::Error(std::string("UI event listener failed: ") + error.what());
    } catch (...) {
      EngineLog::Error("UI event listener failed");
    }
  }
}

}  // namespace platform
