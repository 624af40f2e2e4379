//===- unicode.cpp - Characters of Rust source text -----------------------===//
//
// The identifier classes are ranges that unicode/generate_xid.py asks of
// rustc itself (its lexer's XID classes, of its Unicode version); ASCII is
// decided without them.
//
//===----------------------------------------------------------------------===//
#include "unicode.hpp"

#include <algorithm>
#include <iterator>

namespace kairon_text_host {

namespace {

#include "unicode/xid_table.inc"

[[nodiscard]] bool is_ascii_letter(char32_t c) noexcept {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

bool in_ranges(std::span<const CodeRange> ranges, char32_t c) noexcept {
  // `it` is the first range that starts past `c`, so the range before it is the only one that can
  // hold `c`. When `it` is the beginning, `c` lies below every range or the table is empty, and
  // there is no earlier range to read.
  const auto it =
      std::upper_bound(ranges.begin(), ranges.end(), c,
                       [](char32_t value, const CodeRange& r) { return value < r.first; });
  return it != ranges.begin() && c <= std::prev(it)->last;
}

std::size_t lossy_length(std::string_view text, std::size_t at) noexcept {
  // `at` must lie inside `text`: the byte is read with no bounds check.
  const auto lead = static_cast<unsigned char>(text[at]);
  // The bytes a sequence with this lead takes, and the range of its second.
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // A tighter second byte keeps out overlong forms (after E0 and F0), surrogates (after ED) and
    // values past U+10FFFF (after F4).
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    // A continuation byte, C0, C1 or F5 and up starts no well-formed sequence, so it stands alone.
    return 1;
  }
  std::size_t taken = 1;
  for (; taken < length && at + taken < text.size(); ++taken) {
    const auto byte = static_cast<unsigned char>(text[at + taken]);
    // Only the second byte has a range that depends on the lead. E2 82 41 stops at 41 and gives 2,
    // leaving the `A` to be read as itself; ED A0 80 gives 1, and its other two bytes then count
    // singly.
    const bool fits = taken == 1 ? byte >= low && byte <= high : (byte & 0xC0) == 0x80;
    if (!fits) break;
  }
  return taken;
}

std::string lossy_utf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const CodePoint c = decode_utf8(text, i);
    // Inside the loop `i` is before the end, so length 0 can only mean malformed bytes.
    // `lossy_length` returns at least 1, so the loop always advances.
    if (c.length == 0) {
      out += "\xEF\xBF\xBD";
      i += lossy_length(text, i);
    } else {
      out.append(text.substr(i, c.length));
      i += c.length;
    }
  }
  return out;
}

bool is_utf8(std::string_view text, std::size_t* invalid_at) noexcept {
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const CodePoint c = decode_utf8(text, i);
    if (c.length == 0) {
      // Written only on failure; for well-formed text the caller's value stays as it was.
      if (invalid_at != nullptr) *invalid_at = i;
      return false;
    }
    i += c.length;
  }
  return true;
}

bool is_utf8(std::string_view text) noexcept { return is_utf8(text, nullptr); }

bool is_id_start(char32_t c) noexcept {
  if (c < 0x80) return is_ascii_letter(c) || c == '_';
  return in_ranges(kXidStart, c);
}

bool is_id_continue(char32_t c) noexcept {
  if (c < 0x80) return is_ascii_letter(c) || c == '_' || (c >= '0' && c <= '9');
  return in_ranges(kXidContinue, c);
}

bool is_emoji(char32_t c) noexcept { return c >= 0x80 && in_ranges(kEmoji, c); }

}  // namespace kairon_text_host
