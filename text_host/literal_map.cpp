//===- literal_map.cpp - Quoted bytes, decoded bytes to their source text -===//
//
// Bytes quoted for messages, and each byte of a string literal's value
// traced back to the characters it was written with, through the core's
// map (helpers/literal_map.hpp), the one `format_description!` uses on the
// compiler's side.
//
//===----------------------------------------------------------------------===//
#include "helpers/literal_map.hpp"

#include <cstddef>

#include "helpers/string.hpp"
#include "text_host.hpp"

namespace kairon_text_host {

namespace {

// The length of the well-formed UTF-8 sequence at `i` (no overlong form,
// no surrogate, nothing past U+10FFFF); zero when there is none.
[[nodiscard]] std::size_t utf8_sequence(std::string_view text, std::size_t i) {
  const auto lead = static_cast<unsigned char>(text[i]);
  const std::size_t length = kairon_macros::helpers::string::utf8_length(lead);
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
  const auto sources = kairon_macros::literal_map::byte_sources(literal_text);
  if (!sources) return std::nullopt;
  std::vector<TextRange> map;
  map.reserve(sources->size());
  for (const auto& source : *sources) map.push_back({source.begin, source.end});
  return map;
}

}  // namespace kairon_text_host
