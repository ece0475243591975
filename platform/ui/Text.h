// A text label: the string a UI text component shows.
#pragma once

#include <string>

#include "platform/core/Scene.h"

namespace platform {

class Text : public Component {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }

 private:
  std::string text_;
};

}  // namespace platform
