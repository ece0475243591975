// Work run so that what it throws is written to the engine log as an error and the caller goes on.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

namespace platform {

// The reason a failure line gives for an exception: its whole message (ErrorText), or what() alone,
// which ends at the message's first NUL; a component's hook is reported as the engine reports it.
enum class FailureReason { WholeMessage, WhatText };

// Names the failing work in its line: "WHAT", or "WHAT of OWNER" with an owner. The owner is read
// and the parts joined only when the work fails, so a work that succeeds pays nothing for its name.
struct FailureName {
  std::string_view what;
  const std::string* owner = nullptr;
  FailureReason reason = FailureReason::WholeMessage;
};

// Runs `work`; what it raises is written to the engine log as an error "NAME failed: REASON" (or
// "NAME failed" for an exception of no standard kind).
void RunLoggingFailure(const FailureName& name, void (*work)(void*), void* context);
template <class Work>
void RunLoggingFailure(const FailureName& name, Work&& work) {
  using Callable = std::remove_reference_t<Work>;
  RunLoggingFailure(
      name, [](void* w) { (*static_cast<Callable*>(w))(); },
      const_cast<void*>(static_cast<const void*>(&work)));
}
template <class Work>
void RunLoggingFailure(std::string_view what, Work&& work) {
  RunLoggingFailure(FailureName{what}, work);
}

}  // namespace platform
