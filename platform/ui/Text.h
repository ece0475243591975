// A text label: the string a UI text component shows.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Scene.h"

namespace platform {

class Text : public Component {
 public:
  const std::string& GetText() const { return text_; }
  // Copied into the widget's own text, whose buffer is reused.
  void SetText(std::string_view text) { text_.assign(text); }

 private:
  std::string text_;
};

}  // namespace platform
