// Percent-encoding of text put into a link, and its decoding, byte by byte.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~") as "%XX" in upper-case
// hex, so the text can sit in any part of a link without changing what the link says.
std::string PercentEncoded(std::string_view text);
// Each "%XX" (either case of hex digit) as its byte; a "%" without two hex digits after it stays.
std::string PercentDecoded(std::string_view text);

}  // namespace platform
