//===- literal_map.cpp - Quoted bytes, decoded bytes to their source text -===//
//
// Bytes quoted for messages, and each byte of a string literal's value
// traced back to the characters it was written with, through the core's
// map (string_literal/literal_map.hpp), the one `format_description!` uses on the
// compiler's side.
//
//===----------------------------------------------------------------------===//
#include "string_literal/literal_map.hpp"

#include <cstddef>

#include "core_extra/string_literal/literal_sources.hpp"
#include "text_host.hpp"
#include "unicode.hpp"

namespace kairon_text_host {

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
        if (const std::size_t length = decode_utf8(bytes, i).length; length > 1) {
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
  return std::vector<TextRange>(sources->begin(), sources->end());
}

}  // namespace kairon_text_host
