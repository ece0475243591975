/*
 * Copies text unchanged and turns null into "Null", testing first because std::string must not be
 * built from a null pointer.
 */
#include "foundation/TextForm.h"

namespace {
constexpr std::string_view kNullText = "Null";
}  // namespace

std::string TextForm(std::string_view text) { return std::string(text); }

std::string TextForm(const char* text) {
  return text == nullptr ? std::string(kNullText) : std::string(text);
}

std::string TextForm(std::nullptr_t) { return std::string(kNullText); }
