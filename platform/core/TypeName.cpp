#include "platform/core/TypeName.h"

namespace platform {

std::string ShortTypeName(std::string_view fullName) {
  // The last "::" outside any template argument list starts the short name.
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < fullName.size(); ++i) {
    const char c = fullName[i];
    if (c == '<') {
      ++depth;
    } else if (c == '>') {
      --depth;
    } else if (depth == 0 && c == ':' && i + 1 < fullName.size() && fullName[i + 1] == ':') {
      start = i + 2;
      ++i;
    }
  }
  return std::string(fullName.substr(start));
}

}  // namespace platform
