// The text form of a value as the app writes it in log lines and messages:
// "True"/"False", decimal integers, shortest round-trip decimals, and "Null" for a null object.
#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

std::string TextForm(std::string_view text);
std::string TextForm(const char* text);  // a null pointer reads "Null"
std::string TextForm(std::nullptr_t);

// Exactly bool: a character or an unscoped enumeration must not slip in as a boolean.
template <std::same_as<bool> T>
std::string TextForm(T value) {
  return value ? "True" : "False";
}

// An object pointer has no text form: neither its address nor "True" says anything about the object.
template <class T>
std::string TextForm(const T*) = delete;

namespace text_form_detail {
template <class T>
concept CharacterType = std::same_as<T, char> || std::same_as<T, wchar_t> || std::same_as<T, char8_t> ||
    std::same_as<T, char16_t> || std::same_as<T, char32_t>;
}  // namespace text_form_detail

// Character types are left out: whether 'A' should read "A" or "65" is the caller's call to make.
template <std::integral T>
requires(!std::same_as<T, bool> && !text_form_detail::CharacterType<T>) std::string TextForm(T value) {
  std::array<char, 24> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

// The shortest text that reads back as the same value, so 0.1f reads "0.1", not "0.100000001".
template <std::floating_point T>
std::string TextForm(T value) {
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

// A type of the app's own gets a text form by declaring TextForm(const Type&) beside it (found by ADL).
template <class T>
concept HasTextForm = requires(const T& value) {
  { TextForm(value) } -> std::convertible_to<std::string>;
};

// Whether the value is a null object: std::nullptr_t, or a null pointer.
template <class T>
bool IsNullObject(const T& value) {
  if constexpr (std::is_null_pointer_v<T>) {
    return true;
  } else if constexpr (std::is_pointer_v<T>) {
    return value == nullptr;
  } else {
    static_cast<void>(value);
    return false;
  }
}
