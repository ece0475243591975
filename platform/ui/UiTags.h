// Tags on scene objects by category and name, and the lookup of the first tagged object.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Scene.h"

namespace platform {

class UiTag : public Component {
 public:
  UiTag() = default;
  UiTag(std::string tagCategory, std::string tagName)
      : category(std::move(tagCategory)), name(std::move(tagName)) {}

  std::string category;
  std::string name;
};

struct UiTags {
  // The first object in creation order, active or not and not being destroyed, that carries a tag
  // with exactly this category and name; none when there is no such object.
  static SceneObject* Find(std::string_view category, std::string_view name);
};

}  // namespace platform
