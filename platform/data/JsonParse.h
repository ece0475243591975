// The one way text from outside (saved records, data assets, translation tables, answers files,
// texts of the Android side) becomes a JSON document, with a limit on how deeply it may nest.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace platform {

// Limits and refusals:
// - At most kMaxJsonDepth arrays and objects may be open at once; the outermost one counts as
//   level 1, so a record object with a list of lists in a field is 3 deep. Deeper text is refused
//   before any value is built: building a document moves and copies values, and copying one
//   recurses once per level, so a few tens of thousands of levels overrun the stack. Our records
//   and assets nest 3 deep at most.
// - A NUL byte anywhere is refused: the library would take it for the end of the text and accept
//   whatever followed; a raw NUL is never valid JSON.
// - Whatever the library throws while building (running out of memory) is a refusal, never an
//   exception for the caller.
// - The whole text is one value, white space around it allowed; strings must be UTF-8.
inline constexpr int kMaxJsonDepth = 64;

// The reasons a parse gives, for the readers' error lines.
inline constexpr std::string_view kNotValidJson = "not valid JSON";
inline constexpr std::string_view kNestedTooDeep = "nested deeper than 64 levels";

// True when no point of the text lies inside more than `limit` arrays and objects. Brackets inside
// strings do not count. One pass, no allocation; text that is not JSON gives some answer, and the
// parser refuses it after.
bool NestsWithin(std::string_view text, int limit = kMaxJsonDepth);

// Fills `document` from the text and answers true, or answers false with `error` set to one of the
// reasons above and `document` left as it was.
bool ParseJsonText(std::string_view text, nlohmann::json& document, std::string& error);
bool ParseJsonText(std::string_view text, nlohmann::ordered_json& document, std::string& error);

// `reason`, a refusal of the parse above, with the place where a text that is not valid JSON stops
// being JSON: "not valid JSON at line 3, column 14" (both from 1, columns in bytes), for error
// lines that name a file a person writes. Other reasons come back as they are.
std::string WithJsonErrorPlace(std::string_view text, std::string_view reason);

}  // namespace platform
