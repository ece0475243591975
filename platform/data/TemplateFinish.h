// A last step over every object tree built from a registered template (a resource template of the
// asset store, or a popup of the popup database): what an editor would put on every asset of a kind
// (a click sound on every button), set in one place instead of in each template.
#pragma once

#include <functional>

#include "platform/core/Scene.h"

namespace platform {

// One per runtime. The step runs inside the build, after the template's own builder and before the
// tree's creation and enabling steps, so what it adds is part of the tree as if the template had it.
// Trees built from a plain prefab function, or from an asset put into the store, do not take it.
class TemplateFinish {
 public:
  using Step = std::function<void(SceneObject& root)>;

  // None (an empty function) removes the step.
  static void Set(Step step);
  static void Apply(SceneObject& root);
  // The builder followed by the step.
  static Prefab Finished(Prefab builder);

 private:
  Step step_;
};

}  // namespace platform
