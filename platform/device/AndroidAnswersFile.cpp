// The answers file of the Android-side stand-in, one JSON object with three optional members:
//
//   {
//     "results": {
//       "IsOnline": true,                                  every call of the method answers this
//       "GetRectAdType": 2,
//       "GetAdsId": "ad-id-1",
//       "GetRemoteConfigIntValue": {"collaps_interval": 30, "native_reload": 60}
//                                                          per key: calls whose first argument is the key
//     },
//     "callbacks": {
//       "ShowInterAds": [{"method": "OnShowInterAds", "argument": "{0}", "afterFrames": 30}],
//       "ShowOpenAppAds": [{"method": "AOADisplayed", "argument": "", "afterFrames": 5},
//                          {"method": "AOAHidden", "afterFrames": 90}]
//     },
//     "failures": {"OpenRate": "no store on this device"},
//     "webView": {
//       "userAgent": "Mozilla/5.0 (Linux; Android 14) Mobile",
//       "pages": {
//         "https://partner.example/igr?partner=*": {"answer": "loaded", "cookies": "sid=1; lang=en"},
//         "https://down.example/*": {"answer": "error", "text": "net::ERR_NAME_NOT_RESOLVED"},
//         "https://gone.example/": {"answer": "httpError", "text": "404", "afterFrames": 4}
//       }
//     }
//   }
//
// A result is true or false (boolean methods), an integer from -2147483648 to 2147483647 (32-bit
// integer methods), a string or null (text methods; null is none). A result of the wrong kind for the
// method fails the call. Unscripted methods and keys answer false, 0 or none.
// A callback is sent back to the scene object "object" (default: the callback receiver) after every
// call of the method, "afterFrames" frames later (an integer of at least 1; default 1). In "argument"
// (a string, or absent / null for no text), "{N}" is replaced by the call's argument N: integers in
// decimal, booleans as true/false, none as nothing.
// A failure makes every call of the method fail with that text; the call then yields false, 0 or none.
// "webView" scripts the in-app web view's stand-in (platform/device/PageView.h): what every page reads
// as its user agent, and per link, or per pattern ending in "*" that a link begins with, how its load
// ends: "answer" is "loaded" (default), "error" or "httpError"; "text" the error text or status code;
// "cookies" the cookies a loaded page reports; "afterFrames" (at least 1, default 2) when.
// Any other member, or a value of another shape, makes the whole file invalid; so does nesting deeper
// than 64 levels of arrays and objects (the limit of platform/data/JsonParse.h).
#include "platform/device/AndroidAnswersFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <vector>

#include "platform/data/JsonParse.h"
#include "platform/device/PageView.h"

namespace platform {
namespace {

using nlohmann::json;

std::optional<JavaValue> ToValue(const json& value) {
  if (value.is_boolean()) return JavaValue(value.get<bool>());
  if (value.is_null()) return JavaValue(std::monostate{});
  if (value.is_string()) return JavaValue(value.get<std::string>());
  if (value.is_number_integer()) {
    const auto wide = value.get<std::int64_t>();
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max())
      return std::nullopt;
    if (wide < std::numeric_limits<std::int32_t>::min() || wide > std::numeric_limits<std::int32_t>::max())
      return std::nullopt;
    return JavaValue(static_cast<std::int32_t>(wide));
  }
  return std::nullopt;
}

struct Plan {
  std::vector<std::pair<std::string, JavaValue>> results;
  std::vector<std::tuple<std::string, std::string, JavaValue>> keyed;
  std::vector<std::pair<std::string, ScriptedCallback>> callbacks;
  std::vector<std::pair<std::string, std::string>> failures;
  std::optional<std::string> userAgent;
  std::vector<std::pair<std::string, PageAnswer>> pages;
};

std::optional<std::string> ReadPageAnswer(const std::string& link, const json& entry, PageAnswer& answer) {
  if (!entry.is_object()) return fmt::format("the answer of the page {} must be an object", link);
  for (const auto& [field, value] : entry.items()) {
    if (field == "answer" && value.is_string()) {
      const auto kind = value.get<std::string>();
      if (kind == "loaded") {
        answer.kind = PageAnswer::Kind::Loaded;
      } else if (kind == "error") {
        answer.kind = PageAnswer::Kind::Error;
      } else if (kind == "httpError") {
        answer.kind = PageAnswer::Kind::HttpError;
      } else {
        return fmt::format("page {}: \"answer\" must be loaded, error or httpError", link);
      }
    } else if ((field == "text" || field == "cookies") && value.is_string()) {
      (field == "text" ? answer.text : answer.cookies) = value.get<std::string>();
    } else if (field == "afterFrames" && value.is_number_integer() && value.get<std::int64_t>() >= 1 &&
               value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
      answer.afterFrames = static_cast<int>(value.get<std::int64_t>());
    } else {
      return fmt::format("page {}: bad member \"{}\"", link, field);
    }
  }
  return std::nullopt;
}

std::optional<std::string> ReadWebView(const json& webView, Plan& plan) {
  if (!webView.is_object()) return "\"webView\" must be an object";
  for (const auto& [member, value] : webView.items()) {
    if (member == "userAgent" && value.is_string()) {
      plan.userAgent = value.get<std::string>();
    } else if (member == "pages" && value.is_object()) {
      for (const auto& [link, entry] : value.items()) {
        PageAnswer answer;
        if (auto problem = ReadPageAnswer(link, entry, answer)) return problem;
        plan.pages.emplace_back(link, std::move(answer));
      }
    } else {
      return fmt::format("webView: bad member \"{}\"", member);
    }
  }
  return std::nullopt;
}

// None when `names` takes the method, else the reason naming it and the member it is under.
std::optional<std::string> UnknownMethod(const AnswerNames& names, std::string_view member,
                                         const std::string& method) {
  if (!names.method || names.method(method)) return std::nullopt;
  return fmt::format("{} names {}, which is no method of the Android side", member, method);
}

std::optional<std::string> ReadResults(const json& results, const AnswerNames& names, Plan& plan) {
  if (!results.is_object()) return "\"results\" must be an object";
  for (const auto& [method, answer] : results.items()) {
    if (auto unknown = UnknownMethod(names, "\"results\"", method)) return unknown;
    if (answer.is_object()) {
      for (const auto& [key, value] : answer.items()) {
        const auto v = ToValue(value);
        if (!v)
          return fmt::format("result of {} for key {} is not a boolean, 32-bit integer, string or null",
                             method, key);
        plan.keyed.emplace_back(method, key, *v);
      }
      continue;
    }
    const auto v = ToValue(answer);
    if (!v)
      return fmt::format("result of {} is not a boolean, 32-bit integer, string, null or object", method);
    plan.results.emplace_back(method, *v);
  }
  return std::nullopt;
}

std::optional<std::string> ReadCallbacks(const json& callbacks, std::string_view defaultObject,
                                         const AnswerNames& names, Plan& plan) {
  if (!callbacks.is_object()) return "\"callbacks\" must be an object";
  for (const auto& [method, list] : callbacks.items()) {
    if (auto unknown = UnknownMethod(names, "\"callbacks\"", method)) return unknown;
    if (!list.is_array()) return fmt::format("callbacks of {} must be an array", method);
    for (const auto& entry : list) {
      if (!entry.is_object()) return fmt::format("a callback of {} must be an object", method);
      ScriptedCallback cb{std::string(defaultObject), {}, std::nullopt, 1};
      for (const auto& [field, value] : entry.items()) {
        if (field == "method" && value.is_string()) {
          cb.method = value.get<std::string>();
        } else if (field == "object" && value.is_string()) {
          cb.object = value.get<std::string>();
        } else if (field == "argument" && (value.is_string() || value.is_null())) {
          if (value.is_string()) cb.argument = value.get<std::string>();
        } else if (field == "afterFrames" && value.is_number_integer() && value.get<std::int64_t>() >= 1 &&
                   value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
          cb.afterFrames = static_cast<int>(value.get<std::int64_t>());
        } else {
          return fmt::format("callback of {}: bad member \"{}\"", method, field);
        }
      }
      if (cb.method.empty()) return fmt::format("a callback of {} names no method", method);
      if (names.callback && cb.object == defaultObject && !names.callback(cb.method))
        return fmt::format("a callback of {} names {}, which {} does not have", method, cb.method,
                           defaultObject);
      plan.callbacks.emplace_back(method, std::move(cb));
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> LoadAndroidAnswers(AndroidAnswers& side, std::string_view text,
                                              std::string_view defaultObject, const AnswerNames& names) {
  return LoadAndroidAnswers(side, WebPages::Get(), text, defaultObject, names);
}

std::optional<std::string> LoadAndroidAnswers(AndroidAnswers& side, WebPages& pages, std::string_view text,
                                              std::string_view defaultObject, const AnswerNames& names) {
  json document;
  std::string refused;
  if (!ParseJsonText(text, document, refused)) return refused;
  if (!document.is_object()) return "the answers must be one JSON object";
  Plan plan;
  for (const auto& [member, value] : document.items()) {
    std::optional<std::string> problem;
    if (member == "results") {
      problem = ReadResults(value, names, plan);
    } else if (member == "callbacks") {
      problem = ReadCallbacks(value, defaultObject, names, plan);
    } else if (member == "failures") {
      if (!value.is_object()) return "\"failures\" must be an object";
      for (const auto& [method, error] : value.items()) {
        if (auto unknown = UnknownMethod(names, "\"failures\"", method)) return unknown;
        if (!error.is_string()) return fmt::format("failure of {} must be a string", method);
        plan.failures.emplace_back(method, error.get<std::string>());
      }
    } else if (member == "webView") {
      problem = ReadWebView(value, plan);
    } else {
      problem = fmt::format("unknown member \"{}\"", member);
    }
    if (problem) return problem;
  }
  for (auto& [method, value] : plan.results) side.Answer(method, value);
  for (auto& [method, key, value] : plan.keyed) side.AnswerForKey(method, key, value);
  for (auto& [method, cb] : plan.callbacks) side.SendBackAfterCall(method, cb);
  for (auto& [method, error] : plan.failures) side.Fail(method, error);
  if (plan.userAgent) pages.SetUserAgent(*plan.userAgent);
  for (auto& [link, answer] : plan.pages) pages.Answer(link, std::move(answer));
  return std::nullopt;
}

std::optional<JavaValue> ParseAnswerValue(std::string_view text) {
  json value;
  std::string error;
  if (!ParseJsonText(text, value, error)) return std::nullopt;
  return ToValue(value);
}

}  // namespace platform
