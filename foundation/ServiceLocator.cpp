/*
 * Holds the registry in a function-local slot, built on first use, and keeps the two throwing
 * helpers out of the header's templates.
 */
#include "foundation/ServiceLocator.h"

#include <fmt/format.h>

namespace {
std::unique_ptr<ServiceLocator>& InstanceSlot() {
  static std::unique_ptr<ServiceLocator> instance = std::make_unique<ServiceLocator>();
  return instance;
}
}  // namespace

ServiceLocator& ServiceLocator::Instance() { return *InstanceSlot(); }

// The old registry is destroyed here, so a reference taken earlier from Instance() dangles and
// must be fetched again.
void ServiceLocator::ResetForNewProcess() { InstanceSlot() = std::make_unique<ServiceLocator>(); }

void ServiceLocator::ThrowNotRegistered(const std::string& shortName) {
  throw std::invalid_argument(fmt::format("Type '{0}' has not been registered.", shortName));
}

void ServiceLocator::ThrowNotConstructible(const std::string& shortName) {
  throw std::logic_error(
      fmt::format("The service registered as '{0}' has no parameterless constructor.", shortName));
}
