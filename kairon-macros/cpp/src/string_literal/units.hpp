//===- string_literal/units.hpp - The pieces of a string literal --*- C++ -*-===//
//
// The walk over a string literal's text that finds, piece by piece, the
// text that writes each byte of its value: `literal_map::place` walks it
// for a diagnostic's range, the tools for the map of every byte.
//
//   literal := 'b'? '"' cooked* '"' suffix? | 'b'? 'r' '#'* '"' raw* '"' '#'* suffix?
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>

#include "adt/string_view.hpp"
#include "string_literal/decode.hpp"

namespace kairon_macros::literal_map::units {

[[nodiscard]] inline char at(StringView text, std::size_t i) {
  return i < text.size() ? text[i] : '\0';
}

// The number of UTF-8 bytes of `\u{...}` starting at `i` (the backslash),
// and the index past its closing brace; zero bytes when it is malformed.
struct UnicodeEscape {
  std::size_t bytes = 0;
  std::size_t end = 0;
};

// unicode-escape := '\u{' (hex-digit | '_')* '}'
[[nodiscard]] inline UnicodeEscape unicode_escape(StringView text, std::size_t i) {
  if (at(text, i + 2) != '{') return {};
  std::size_t j = i + 3;
  std::uint32_t value = 0;
  for (; j < text.size() && text[j] != '}'; ++j) {
    const char c = text[j];
    if (c == '_') continue;
    const unsigned digit = (c >= '0' && c <= '9')   ? static_cast<unsigned>(c - '0')
                           : (c >= 'a' && c <= 'f') ? static_cast<unsigned>(c - 'a' + 10)
                           : (c >= 'A' && c <= 'F') ? static_cast<unsigned>(c - 'A' + 10)
                                                    : 16;
    if (digit == 16 || value > 0x10FFFF) return {};
    value = value * 16 + digit;
  }
  if (j >= text.size()) return {};
  const std::size_t bytes = value < 0x80 ? 1 : value < 0x800 ? 2 : value < 0x10000 ? 3 : 4;
  return {bytes, j + 1};
}

// A line continuation's whitespace: spaces, tabs, CRs and LFs.
[[nodiscard]] inline bool continuation_space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Calls `unit(begin, end, bytes)` for each piece of text that writes bytes
// of the value, in order: `bytes` bytes written by text `begin` to `end`.
// False for text that is no string literal of those kinds.
template <class Unit>
[[nodiscard]] bool for_each_unit(StringView text, Unit&& unit);

// cooked := '\r\n' | '\' escape | '\' newline whitespace* | char
// From `i`, the first character after the opening quotation mark, to the
// closing one; `bytes`: a byte string, whose characters are single bytes.
template <class Unit>
[[nodiscard]] bool cooked_units(StringView text, std::size_t i, bool bytes, Unit& unit) {
  while (true) {
    if (i >= text.size()) return false;
    const char c = text[i];
    if (c == '"') return true;
    if (c == '\r' && at(text, i + 1) == '\n') {
      unit(i, i + 2, 1);
      i += 2;
      continue;
    }
    if (c != '\\') {
      const std::size_t length =
          bytes ? 1 : string_literal::utf8_length(static_cast<unsigned char>(c));
      unit(i, i + length, length);
      i += length;
      continue;
    }
    switch (at(text, i + 1)) {
      case 'x':
        unit(i, i + 4, 1);
        i += 4;
        break;
      case 'u': {
        const UnicodeEscape escape = unicode_escape(text, i);
        if (escape.bytes == 0) return false;
        unit(i, escape.end, escape.bytes);
        i = escape.end;
        break;
      }
      case '\n':
      case '\r':
        // The backslash, then every space, tab, CR and LF up to the next
        // character of the value.
        i += 2;
        while (continuation_space(at(text, i))) ++i;
        break;
      case '\0': return false;
      default:
        unit(i, i + 2, 1);
        i += 2;
        break;
    }
  }
}

// raw := 'r' '#'* '"' any* '"' '#'*
// From `i`, the first character after the `r`: one unit a character.
template <class Unit>
[[nodiscard]] bool raw_units(StringView text, std::size_t i, Unit& unit) {
  while (at(text, i) == '#') ++i;
  if (at(text, i) != '"') return false;
  const std::size_t begin = i + 1;
  const std::size_t last_quote = text.rfind('"');
  if (last_quote == StringView::npos || last_quote < begin) return false;
  // Each byte of a character comes from the whole character, as in a
  // cooked string: a range that ends inside one would be no place in the
  // source for the compiler.
  for (std::size_t k = begin; k < last_quote;) {
    const std::size_t character = string_literal::utf8_length(static_cast<unsigned char>(text[k]));
    const std::size_t length = character < last_quote - k ? character : last_quote - k;
    unit(k, k + length, length);
    k += length;
  }
  return true;
}

template <class Unit>
bool for_each_unit(StringView text, Unit&& unit) {
  // Offsets are 32-bit, as on the wire.
  if (text.size() > UINT32_MAX) return false;
  if (at(text, 0) == '"') return cooked_units(text, 1, false, unit);
  if (at(text, 0) == 'b' && at(text, 1) == '"') return cooked_units(text, 2, true, unit);
  if (at(text, 0) == 'r') return raw_units(text, 1, unit);
  if (at(text, 0) == 'b' && at(text, 1) == 'r') return raw_units(text, 2, unit);
  return false;
}

}  // namespace kairon_macros::literal_map::units
