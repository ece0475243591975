// Reads the answers of a double of the Android side (the stand-in or the Java double) from a JSON
// document (the player's --android file).
// The text is parsed through platform/data/JsonParse.h: nested deeper than 64 levels of arrays and
// objects, it is refused as not valid, before a value of it is built.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/Android.h"

namespace platform {

class WebPages;

// The names a file may use, each check a test of one name; a check left empty takes any name.
struct AnswerNames {
  // A method of the Android side: the keys of "results", "callbacks" and "failures".
  std::function<bool(std::string_view)> method;
  // A callback of the default object: the "method" of a callback that names no other object.
  std::function<bool(std::string_view)> callback;
};

// Checks the whole document first and applies it only when it is valid. Returns what is wrong (a
// text refused by the parse: its reason, such as "nested deeper than 64 levels"), or none when the
// answers were applied. Callbacks without an "object" go to `defaultObject`.
// The format is described at the top of AndroidAnswersFile.cpp.
// The web view's answers (member "webView") go to `pages`; the first form gives them to the current
// runtime's.
// A name that `names` refuses makes the file invalid, the reason naming it.
std::optional<std::string> LoadAndroidAnswers(AndroidAnswers& side, std::string_view json,
                                              std::string_view defaultObject, const AnswerNames& names = {});
std::optional<std::string> LoadAndroidAnswers(AndroidAnswers& side, WebPages& pages, std::string_view json,
                                              std::string_view defaultObject, const AnswerNames& names = {});

// One answer value from its JSON text: true/false, a 32-bit integer, a string, or null (a none text).
std::optional<JavaValue> ParseAnswerValue(std::string_view json);

}  // namespace platform
