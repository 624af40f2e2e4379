//===- helpers/literal_map.cpp - Decoded string bytes to source text ------===//
//
//   literal := 'b'? '"' cooked* '"' suffix? | 'b'? 'r' '#'* '"' raw* '"' '#'* suffix?
//
//===----------------------------------------------------------------------===//
#include "helpers/literal_map.hpp"

#include <cstddef>

#include "helpers/string.hpp"

namespace kairon_macros::literal_map {

namespace {

using Map = Vec<TextRange>;

[[nodiscard]] char at(StringView text, std::size_t i) { return i < text.size() ? text[i] : '\0'; }

void add(Map& map, std::size_t begin, std::size_t end, std::size_t bytes = 1) {
  for (std::size_t k = 0; k < bytes; ++k) {
    map.push_back({static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)});
  }
}

// The number of UTF-8 bytes of `\u{...}` starting at `i` (the backslash),
// and the index past its closing brace; zero bytes when it is malformed.
struct UnicodeEscape {
  std::size_t bytes = 0;
  std::size_t end = 0;
};

// unicode-escape := '\u{' (hex-digit | '_')* '}'
[[nodiscard]] UnicodeEscape unicode_escape(StringView text, std::size_t i) {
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
[[nodiscard]] bool continuation_space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// cooked := '\r\n' | '\' escape | '\' newline whitespace* | char
// From `i`, the first character after the opening quotation mark, to the
// closing one; `bytes`: a byte string, whose characters are single bytes.
[[nodiscard]] Optional<Map> map_cooked(StringView text, std::size_t i, bool bytes) {
  Map map;
  while (true) {
    if (i >= text.size()) return none;
    const char c = text[i];
    if (c == '"') return map;
    if (c == '\r' && at(text, i + 1) == '\n') {
      add(map, i, i + 2);
      i += 2;
      continue;
    }
    if (c != '\\') {
      const std::size_t length =
          bytes ? 1 : helpers::string::utf8_length(static_cast<unsigned char>(c));
      add(map, i, i + length, length);
      i += length;
      continue;
    }
    switch (at(text, i + 1)) {
      case 'x':
        add(map, i, i + 4);
        i += 4;
        break;
      case 'u': {
        const UnicodeEscape escape = unicode_escape(text, i);
        if (escape.bytes == 0) return none;
        add(map, i, escape.end, escape.bytes);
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
      case '\0': return none;
      default:
        add(map, i, i + 2);
        i += 2;
        break;
    }
  }
}

// raw := 'r' '#'* '"' any* '"' '#'*
// From `i`, the first character after the `r`.
[[nodiscard]] Optional<Map> map_raw(StringView text, std::size_t i) {
  while (at(text, i) == '#') ++i;
  if (at(text, i) != '"') return none;
  const std::size_t begin = i + 1;
  const std::size_t last_quote = text.rfind('"');
  if (last_quote == StringView::npos || last_quote < begin) return none;
  Map map;
  map.reserve(last_quote - begin);
  // Each byte of a character comes from the whole character, as in a
  // cooked string: a range that ends inside one would be no place in the
  // source for the compiler.
  for (std::size_t k = begin; k < last_quote;) {
    const std::size_t character = helpers::string::utf8_length(static_cast<unsigned char>(text[k]));
    const std::size_t length = character < last_quote - k ? character : last_quote - k;
    add(map, k, k + length, length);
    k += length;
  }
  return map;
}

}  // namespace

Optional<Vec<TextRange>> byte_sources(StringView literal_text) {
  // Offsets are 32-bit, as on the wire.
  if (literal_text.size() > UINT32_MAX) return none;
  if (at(literal_text, 0) == '"') return map_cooked(literal_text, 1, false);
  if (at(literal_text, 0) == 'b' && at(literal_text, 1) == '"')
    return map_cooked(literal_text, 2, true);
  if (at(literal_text, 0) == 'r') return map_raw(literal_text, 1);
  if (at(literal_text, 0) == 'b' && at(literal_text, 1) == 'r') return map_raw(literal_text, 2);
  return none;
}

Optional<TextRange> source_range(StringView literal_text, std::uint32_t first, std::uint32_t last) {
  const Optional<Vec<TextRange>> sources = byte_sources(literal_text);
  if (!sources || sources->empty()) return none;
  const std::uint32_t final_byte = static_cast<std::uint32_t>(sources->size() - 1);
  if (first > final_byte) first = final_byte;
  if (last < first) last = first;
  if (last > final_byte) last = final_byte;
  return TextRange{(*sources)[first].begin, (*sources)[last].end};
}

}  // namespace kairon_macros::literal_map
