/*
 * Formats trace lines and converts text to and from their escaped form. Engine log lines enter
 * through a sink that lives as long as the Trace, other callers use Line, and both pass the filter
 * set by ShowOnly before Write stamps, escapes and emits them. PlayerError goes straight to Write,
 * past the filter. Escaping works on whole UTF-8 sequences, while the way back works byte by byte,
 * since an escape stands for a single byte.
 */
#include "player/Trace.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/core/EngineLog.h"
#include "platform/core/Runtime.h"

namespace player {
namespace {

bool InRange(unsigned char c, unsigned char low, unsigned char high) { return c >= low && c <= high; }

// The length of the well-formed UTF-8 sequence that starts at `at`, or 0 when the byte there starts
// none (a stray continuation byte, an overlong form, a surrogate, a value above U+10FFFF, a cut-off end).
std::size_t SequenceLength(std::string_view text, std::size_t at) {
  // Goes through unsigned char because plain char may be signed, and bytes from 0x80 up would then
  // compare as negative.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char secondLow = 0x80, secondHigh = 0xBF;
  // 0xC0 and 0xC1 are left out because they could only start overlong forms of ASCII characters.
  if (InRange(lead, 0xC2, 0xDF)) {
    length = 2;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    length = 3;
    // The second byte's range narrows for two leads: E0 80 80 would be an overlong U+0000, and ED
    // A0 80 would be the surrogate U+D800.
    if (lead == 0xE0) secondLow = 0xA0;
    if (lead == 0xED) secondHigh = 0x9F;
  } else if (InRange(lead, 0xF0, 0xF4)) {
    length = 4;
    // Likewise F0 8F BF BF would be an overlong U+FFFF, and F4 90 80 80 would be U+110000, one
    // past the last code point.
    if (lead == 0xF0) secondLow = 0x90;
    if (lead == 0xF4) secondHigh = 0x8F;
  } else {
    return 0;
  }
  // Has to come before the reads of the later bytes, which would otherwise run past the end of a
  // cut-off text.
  if (text.size() - at < length) return 0;
  if (!InRange(byte(1), secondLow, secondHigh)) return 0;
  for (std::size_t i = 2; i < length; ++i)
    if (!InRange(byte(i), 0x80, 0xBF)) return 0;
  return length;
}

// Expects one sequence that SequenceLength accepted. U+0080 to U+009F are encoded as C2 80 to C2
// 9F, so C2 A0, the no-break space, is not a control character.
bool IsControl(std::string_view sequence) {
  const auto lead = static_cast<unsigned char>(sequence[0]);
  if (sequence.size() == 1) return lead < 0x20 || lead == 0x7F;
  return sequence.size() == 2 && lead == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0;
}

// Out is a std::string or a fmt::memory_buffer: both take push_back and append(first, last).
template <class Out>
void Append(Out& out, std::string_view text) {
  out.append(text.data(), text.data() + text.size());
}

template <class Out>
void AppendHex(Out& out, std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (const char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    Append(out, "\\x");
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0x0F]);
  }
}

template <class Out>
void AppendEscaped(Out& out, std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = SequenceLength(text, at);
    if (length == 0) {  // a byte outside any valid sequence; the next byte may start one
      AppendHex(out, text.substr(at, 1));
      at += 1;
      continue;
    }
    const std::string_view sequence = text.substr(at, length);
    at += length;
    // Doubling the backslash keeps the escapes unambiguous: a typed backslash and n become two
    // backslashes and n, while a line feed becomes one backslash and n.
    if (sequence == "\\") {
      Append(out, "\\\\");
    } else if (sequence == "\n") {
      Append(out, "\\n");
    } else if (sequence == "\r") {
      Append(out, "\\r");
    } else if (sequence == "\t") {
      Append(out, "\\t");
    } else if (IsControl(sequence)) {
      // A two-byte control character gives two escapes: U+0085 becomes \xc2\x85.
      AppendHex(out, sequence);
    } else {
      Append(out, sequence);
    }
  }
}

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

}  // namespace

// The sink captures `this`, so the object must stay at one address (copying is deleted) and the
// destructor must remove the sink.
Trace::Trace(std::ostream& out)
    : out_(out), logSink_(platform::EngineLog::AddSink([this](const platform::LogLine& line) {
        Line(platform::TraceKind(line.type), line.text);
      })) {}

Trace::~Trace() { platform::EngineLog::RemoveSink(logSink_); }

// An empty item is no kind, so an empty list and one with a trailing comma, such as "ui,", both
// give none. Repeated kinds are kept, which makes no difference to ShowOnly.
std::optional<std::vector<std::string>> ParseTraceKinds(std::string_view list) {
  std::vector<std::string> kinds;
  for (;;) {
    const auto comma = list.find(',');
    const std::string_view kind = list.substr(0, comma);
    if (std::find(kTraceKinds.begin(), kTraceKinds.end(), kind) == kTraceKinds.end()) return std::nullopt;
    kinds.emplace_back(kind);
    if (comma == std::string_view::npos) return kinds;
    list.remove_prefix(comma + 1);
  }
}

// Recomputes the flag of every kind, so a call replaces the earlier choice instead of adding to
// it.
void Trace::ShowOnly(const std::vector<std::string>& kinds) {
  for (std::size_t i = 0; i < kTraceKinds.size(); ++i)
    hidden_[i] = !kinds.empty() && std::find(kinds.begin(), kinds.end(), kTraceKinds[i]) == kinds.end();
}

// A kind outside kTraceKinds has no flag and counts as shown; this is how `dump` lines get past
// any filter.
bool Trace::Shown(std::string_view kind) const {
  const auto at = std::find(kTraceKinds.begin(), kTraceKinds.end(), kind);
  return at == kTraceKinds.end() || !hidden_[static_cast<std::size_t>(at - kTraceKinds.begin())];
}

void Trace::Line(std::string_view kind, std::string_view text) {
  if (Shown(kind)) Write(kind, text);
}

void Trace::PlayerError(std::string_view text) { Write("error", text); }

void Trace::Write(std::string_view kind, std::string_view text) {
  // Without a current runtime, as for an error before one exists, the line is stamped "[f 0 t
  // 0.000]".
  std::int64_t frame = 0;
  double now = 0;
  if (platform::Runtime::HasCurrent()) {
    frame = platform::Runtime::Current().Frame();
    now = platform::Runtime::Current().Now();
  }
  // Built in a buffer on the stack: a line of ordinary length is written without touching the heap.
  fmt::memory_buffer line;
  fmt::format_to(std::back_inserter(line), "[f {} t {:.3f}] {} ", frame, now, kind);
  AppendEscaped(line, text);
  // Added after the escaping, so it is the only line feed that `text` can lead to and one call
  // gives one line.
  line.push_back('\n');
  out_.write(line.data(), static_cast<std::streamsize>(line.size()));
}

std::string EscapeTraceText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  AppendEscaped(out, text);
  return out;
}

std::optional<std::string> UnescapeTraceText(std::string_view escaped) {
  std::string out;
  out.reserve(escaped.size());
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '\\') {
      out += escaped[i];
      continue;
    }
    // Steps from the backslash to the character that names the escape; a backslash at the very end
    // has none.
    if (++i == escaped.size()) return std::nullopt;
    switch (escaped[i]) {
      case '\\':
        out += '\\';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      case 't':
        out += '\t';
        break;
      case 'x': {
        // `i` is at the x, and two digits must follow. For \x1b, 4 - 1 = 3 passes and the digits
        // give (1 << 4) | 11 = 0x1b; for \x1, 3 - 1 = 2 fails.
        if (escaped.size() - i < 3) return std::nullopt;
        const auto high = HexDigit(escaped[i + 1]);
        const auto low = HexDigit(escaped[i + 2]);
        if (!high || !low) return std::nullopt;
        out += static_cast<char>((*high << 4) | *low);
        // Leaves `i` on the second digit; the loop's own step moves past it.
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return out;
}

}  // namespace player
