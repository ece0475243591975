// The script of the native-advertisement network, one JSON object with two optional members:
//
//   {
//     "initialiseAfterFrames": 3,           frames from the first initialisation to its completion
//                                           (an integer of at least 1; null: it never completes;
//                                           default 1)
//     "loads": [                            the answers to the load requests, in order; the last one
//                                           answers every later request (none: all fail "no fill")
//       {"answer": "loaded", "afterFrames": 2,
//        "headline": "Fresh bread", "body": "Baked at dawn", "callToAction": "Order",
//        "advertiser": "Corner bakery", "icon": "Native/Icon", "images": ["Native/Image1"],
//        "adChoices": "Native/AdChoices",
//        "refuse": ["headline"], "imagesRefused": 0,
//        "impressionAfterFrames": 1, "clickAfterFrames": 40, "paid": [1500, 700]},
//       {"answer": "failed", "afterFrames": 1, "failure": "no fill"},
//       {"answer": "unanswered"}
//     ]
//   }
//
// "answer" is required in each load. "afterFrames" (default 1) counts from the request. The texts and
// textures of a loaded advertisement are optional; a texture is named by a path. "refuse" lists the
// single registrations the network refuses ("icon", "adChoices", "callToAction", "headline") and
// "imagesRefused" is the count the images registration answers. The impression (default: 1 frame)
// and the click (default: never) count from the first registration of one of the advertisement's
// views, null meaning never; each paid value is reported in the frame after the impression.
// Any other member, or a value of another shape, makes the whole document invalid.
#include "platform/device/NativeAdScriptFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <limits>

#include "platform/data/JsonParse.h"

namespace platform {
namespace {

using nlohmann::json;

std::optional<int> FrameCount(const json& value) {
  if (!value.is_number_integer()) return std::nullopt;
  const auto n = value.get<std::int64_t>();
  if (n < 1 || n > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(n);
}

// A count of frames or null (never); false when it is neither.
bool OptionalFrames(const json& value, std::optional<int>& out) {
  if (value.is_null()) {
    out.reset();
    return true;
  }
  out = FrameCount(value);
  return out.has_value();
}

std::optional<std::string> ReadLoad(const json& entry, NativeAdAnswer& answer) {
  if (!entry.is_object()) return "a load must be an object";
  if (!entry.contains("answer")) return "a load names no \"answer\"";
  for (const auto& member : entry.items()) {
    // Named copies of the member, not a structured binding: clang 14 refuses a lambda capturing one.
    const std::string& field = member.key();
    const json& value = member.value();
    const auto bad = [&field] { return fmt::format("load: bad member \"{}\"", field); };
    if (field == "answer") {
      const std::string kind = value.is_string() ? value.get<std::string>() : "";
      if (kind == "loaded") {
        answer.kind = NativeAdAnswer::Kind::Loaded;
      } else if (kind == "failed") {
        answer.kind = NativeAdAnswer::Kind::Failed;
      } else if (kind == "unanswered") {
        answer.kind = NativeAdAnswer::Kind::Unanswered;
      } else {
        return bad();
      }
    } else if (field == "afterFrames") {
      const auto frames = FrameCount(value);
      if (!frames) return bad();
      answer.afterFrames = *frames;
    } else if (field == "failure" && value.is_string()) {
      answer.failure = value.get<std::string>();
    } else if ((field == "headline" || field == "body" || field == "callToAction" || field == "advertiser") &&
               value.is_string()) {
      auto& text = field == "headline"       ? answer.assets.headline
                   : field == "body"         ? answer.assets.body
                   : field == "callToAction" ? answer.assets.callToAction
                                             : answer.assets.advertiser;
      text = value.get<std::string>();
    } else if ((field == "icon" || field == "adChoices") && value.is_string()) {
      (field == "icon" ? answer.assets.icon : answer.assets.adChoices) =
          std::make_shared<Texture>(value.get<std::string>());
    } else if (field == "images" && value.is_array()) {
      for (const auto& path : value) {
        if (!path.is_string()) return bad();
        answer.assets.images.push_back(std::make_shared<Texture>(path.get<std::string>()));
      }
    } else if (field == "refuse" && value.is_array()) {
      for (const auto& view : value) {
        const std::string name = view.is_string() ? view.get<std::string>() : "";
        if (name != "icon" && name != "adChoices" && name != "callToAction" && name != "headline")
          return bad();
        answer.refused.push_back(name);
      }
    } else if (field == "imagesRefused" && value.is_number_integer() && value.get<std::int64_t>() >= 0 &&
               value.get<std::int64_t>() <= std::numeric_limits<int>::max()) {
      answer.imagesRefused = static_cast<int>(value.get<std::int64_t>());
    } else if (field == "impressionAfterFrames" || field == "clickAfterFrames") {
      if (!OptionalFrames(value, field == "impressionAfterFrames" ? answer.impressionAfterFrames
                                                                  : answer.clickAfterFrames))
        return bad();
    } else if (field == "paid" && value.is_array()) {
      for (const auto& paid : value) {
        if (!paid.is_number_integer()) return bad();
        answer.paid.push_back(paid.get<std::int64_t>());
      }
    } else {
      return bad();
    }
  }
  return std::nullopt;
}

}  // namespace

NativeAdScriptRead ReadNativeAdScript(std::string_view text) {
  json document;
  std::string refused;
  if (!ParseJsonText(text, document, refused)) return {std::nullopt, refused};
  if (!document.is_object()) return {std::nullopt, "the script must be one JSON object"};
  NativeAdScript script;
  for (const auto& [member, value] : document.items()) {
    if (member == "initialiseAfterFrames") {
      if (!OptionalFrames(value, script.initialiseAfterFrames))
        return {std::nullopt, "\"initialiseAfterFrames\" must be a count of frames from 1, or null"};
    } else if (member == "loads") {
      if (!value.is_array()) return {std::nullopt, "\"loads\" must be an array"};
      for (const auto& entry : value) {
        NativeAdAnswer answer;
        if (auto problem = ReadLoad(entry, answer)) return {std::nullopt, *problem};
        script.loads.push_back(std::move(answer));
      }
    } else {
      return {std::nullopt, fmt::format("unknown member \"{}\"", member)};
    }
  }
  return {std::move(script), ""};
}

}  // namespace platform
