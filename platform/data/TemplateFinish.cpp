/*
 * A builder wrapped by Finished looks the step up at each build instead of capturing it, so a
 * later Set also reaches builders wrapped before it.
 */
#include "platform/data/TemplateFinish.h"

#include <utility>

#include "platform/core/Runtime.h"

namespace platform {

void TemplateFinish::Set(Step step) { Runtime::Current().Facility<TemplateFinish>().step_ = std::move(step); }

void TemplateFinish::Apply(SceneObject& root) {
  // A copy: the step may set another one.
  const Step step = Runtime::Current().Facility<TemplateFinish>().step_;
  if (step) step(root);
}

Prefab TemplateFinish::Finished(Prefab builder) {
  return [builder = std::move(builder)](SceneObject& root) {
    builder(root);
    Apply(root);
  };
}

}  // namespace platform
