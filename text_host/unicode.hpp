//===- unicode.hpp - Characters of Rust source text -------------*- C++ -*-===//
//
// The one UTF-8 decoder of the text host and the tool, and the character
// classes of Rust's lexer: white space (Pattern_White_Space) and the
// identifier characters (Unicode's XID_Start and XID_Continue).
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "string_literal/decode.hpp"

namespace kairon_text_host {

// Code points `first` to `last`, both included: a table of them is sorted
// and its ranges do not overlap.
struct CodeRange {
  char32_t first;
  char32_t last;
};

// Whether `c` lies in one of `ranges` (a binary search).
[[nodiscard]] bool in_ranges(std::span<const CodeRange> ranges, char32_t c) noexcept;

// One code point and the number of bytes it takes; length 0 at the end of
// the text and where the bytes are no well-formed UTF-8 (a stray byte, an
// overlong form, a surrogate, a value past U+10FFFF, a cut sequence).
struct CodePoint {
  char32_t value = 0;
  std::size_t length = 0;
};

[[nodiscard]] constexpr CodePoint decode_utf8(std::string_view text, std::size_t at) noexcept {
  if (at >= text.size()) return {};
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = kairon_macros::string_literal::utf8_length(lead);
  if (length == 1 || text.size() - at < length) return {};
  char32_t value = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if ((byte & 0xC0) != 0x80) return {};
    value = (value << 6) | (byte & 0x3F);
  }
  constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < kLeast[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {value, length};
}

// Where `decode_utf8` finds no character at `at`: the bytes that stand for
// one U+FFFD in a lossy reading, as Rust's `String::from_utf8_lossy` counts
// them (the longest start of a well-formed sequence, at least one byte).
[[nodiscard]] std::size_t lossy_length(std::string_view text, std::size_t at) noexcept;

// `text` with each such run of bytes replaced by U+FFFD.
[[nodiscard]] std::string lossy_utf8(std::string_view text);

// Whether all of `text` is well-formed UTF-8; `invalid_at` is set to the
// first byte that is not.
[[nodiscard]] bool is_utf8(std::string_view text, std::size_t* invalid_at) noexcept;
// Whether all of `text` is well-formed UTF-8.
[[nodiscard]] bool is_utf8(std::string_view text) noexcept;

// Rust's white space: Pattern_White_Space.
[[nodiscard]] constexpr bool is_whitespace(char32_t c) noexcept {
  switch (c) {
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case ' ':
    case 0x85:
    case 0x200E:
    case 0x200F:
    case 0x2028:
    case 0x2029: return true;
    default: return false;
  }
}

// `text`, an identifier, in normalization form C, as rustc's lexer makes
// every identifier.
[[nodiscard]] std::string nfc_identifier(std::string_view text);

// An identifier's first character: `_` or XID_Start.
[[nodiscard]] bool is_id_start(char32_t c) noexcept;
// Its other characters: XID_Continue.
[[nodiscard]] bool is_id_continue(char32_t c) noexcept;
// An emoji, which rustc lexes into an identifier, to reject it.
[[nodiscard]] bool is_emoji(char32_t c) noexcept;

}  // namespace kairon_text_host
