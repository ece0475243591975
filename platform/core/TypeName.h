// Compile-time names of types, as the compiler spells them, and their short form without namespaces.
#pragma once

#include <string>
#include <string_view>

namespace platform {

template <class T>
constexpr std::string_view FullTypeName() {
  // g++ spells the function as "... FullTypeName() [with T = ns::Type; std::string_view = ...]".
  constexpr std::string_view pretty = __PRETTY_FUNCTION__;
  constexpr std::string_view marker = "T = ";
  constexpr auto start = pretty.find(marker) + marker.size();
  constexpr auto end = pretty.find_first_of(";]", start);
  return pretty.substr(start, end - start);
}

// "ns::Outer<ns::X>" -> "Outer<ns::X>": drops the namespaces (and enclosing classes) of the outermost name.
std::string ShortTypeName(std::string_view fullName);

template <class T>
std::string ShortTypeName() {
  return ShortTypeName(FullTypeName<T>());
}

}  // namespace platform
