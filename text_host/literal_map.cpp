//===- literal_map.cpp - Decoded string bytes back to their source text ---===//
//
// A string literal's value is its text with the escapes resolved. To point
// at a byte of the value in the source, each byte is traced back to the
// characters it was written with: an escape such as `\n`, `\x41` or
// `\u{1F600}` (every byte of its UTF-8 form), a CR LF pair that became one
// LF, or one character of a raw string, whose prefix, `#` marks and
// quotation mark are counted in.
//
//   literal := 'b'? '"' cooked* '"' suffix? | 'b'? 'r' '#'* '"' raw* '"' '#'* suffix?
//
//===----------------------------------------------------------------------===//
#include <cstddef>

#include "text_host.hpp"

namespace kairon_text_host {

namespace {

[[nodiscard]] char at(std::string_view text, std::size_t i) {
  return i < text.size() ? text[i] : '\0';
}

[[nodiscard]] std::size_t utf8_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// The length of the well-formed UTF-8 sequence at `i` (no overlong form,
// no surrogate, nothing past U+10FFFF); zero when there is none.
[[nodiscard]] std::size_t utf8_sequence(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t length = utf8_length(lead);
  if (length == 1) return lead < 0x80 ? 1 : 0;
  if (i + length > text.size()) return 0;
  const auto second = static_cast<unsigned char>(text[i + 1]);
  // The range of the second byte that keeps the sequence well formed.
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  if (lead < 0xC2 || lead > 0xF4 || second < low || second > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// The number of UTF-8 bytes of `\u{...}` starting at `i` (the backslash),
// and the index past its closing brace; zero bytes when it is malformed.
struct UnicodeEscape {
  std::size_t bytes = 0;
  std::size_t end = 0;
};

[[nodiscard]] UnicodeEscape unicode_escape(std::string_view text, std::size_t i) {
  std::size_t j = i + 3;  // past `\u{`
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

// cooked := '\r\n' | '\' escape | '\' newline whitespace* | char
[[nodiscard]] std::optional<std::vector<TextRange>> map_cooked(std::string_view text, std::size_t i,
                                                               bool bytes) {
  std::vector<TextRange> map;
  while (true) {
    if (i >= text.size()) return std::nullopt;
    const char c = text[i];
    if (c == '"') return map;
    if (c == '\r' && at(text, i + 1) == '\n') {
      map.push_back({i, i + 2});
      i += 2;
      continue;
    }
    if (c != '\\') {
      const std::size_t length = bytes ? 1 : utf8_length(static_cast<unsigned char>(c));
      for (std::size_t k = 0; k < length; ++k) map.push_back({i, i + length});
      i += length;
      continue;
    }
    switch (at(text, i + 1)) {
      case 'x':
        map.push_back({i, i + 4});
        i += 4;
        break;
      case 'u': {
        const UnicodeEscape escape = unicode_escape(text, i);
        if (escape.bytes == 0) return std::nullopt;
        for (std::size_t k = 0; k < escape.bytes; ++k) map.push_back({i, escape.end});
        i = escape.end;
        break;
      }
      case '\n':
      case '\r':
        // A line continuation: the backslash, then every space, tab, CR
        // and LF up to the next character of the value.
        i += 2;
        while (at(text, i) == ' ' || at(text, i) == '\t' || at(text, i) == '\r' ||
               at(text, i) == '\n')
          ++i;
        break;
      case '\0': return std::nullopt;
      default:
        map.push_back({i, i + 2});
        i += 2;
        break;
    }
  }
}

// raw := 'r' '#'* '"' any* '"' '#'*
[[nodiscard]] std::optional<std::vector<TextRange>> map_raw(std::string_view text, std::size_t i) {
  std::size_t hashes = 0;
  while (at(text, i) == '#') ++i, ++hashes;
  if (at(text, i) != '"') return std::nullopt;
  const std::size_t begin = i + 1;
  const std::size_t last_quote = text.rfind('"');
  if (last_quote == std::string_view::npos || last_quote < begin) return std::nullopt;
  std::vector<TextRange> map;
  map.reserve(last_quote - begin);
  for (std::size_t k = begin; k < last_quote; ++k) map.push_back({k, k + 1});
  return map;
}

}  // namespace

std::string quote_bytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "\"";
  for (std::size_t i = 0; i < bytes.size();) {
    const char c = bytes[i];
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
      case '\\':
        text += '\\';
        text += c;
        break;
      case '\n': text += "\\n"; break;
      case '\t': text += "\\t"; break;
      case '\r': text += "\\r"; break;
      default:
        if (const std::size_t length = utf8_sequence(bytes, i); length > 1) {
          text.append(bytes.substr(i, length));
          i += length;
          continue;
        }
        if (byte < 0x20 || byte >= 0x7F) {
          text += "\\x";
          text += kHex[byte >> 4];
          text += kHex[byte & 0xF];
        } else {
          text += c;
        }
    }
    ++i;
  }
  return text + '"';
}

std::optional<std::vector<TextRange>> decoded_byte_sources(std::string_view literal_text) {
  if (at(literal_text, 0) == '"') return map_cooked(literal_text, 1, false);
  if (at(literal_text, 0) == 'b' && at(literal_text, 1) == '"')
    return map_cooked(literal_text, 2, true);
  if (at(literal_text, 0) == 'r') return map_raw(literal_text, 1);
  if (at(literal_text, 0) == 'b' && at(literal_text, 1) == 'r') return map_raw(literal_text, 2);
  return std::nullopt;
}

}  // namespace kairon_text_host
