//===- literal_text.cpp - Text as a string literal writes it ---------------===//
//
// A fix inside a string literal replaces source characters, so its text is
// written in that literal's own spelling: a cooked string escapes `\`, `"`
// and control characters, a byte string also everything past ASCII, and a
// raw string takes the text as it is or not at all.
//
//===----------------------------------------------------------------------===//
#include "literal_text.hpp"

#include "escapes.hpp"

namespace kairon_expand {

std::optional<std::string> literal_source_text(std::string_view literal, std::string_view text) {
  std::size_t at = 0;
  bool bytes = false;
  bool c_string = false;
  if (at < literal.size() && (literal[at] == 'b' || literal[at] == 'c')) {
    bytes = literal[at] == 'b';
    c_string = literal[at] == 'c';
    ++at;
  }
  const bool raw = at < literal.size() && literal[at] == 'r';
  if (raw) ++at;
  std::size_t hashes = 0;
  while (at < literal.size() && literal[at] == '#') ++hashes, ++at;
  if (at >= literal.size() || literal[at] != '"') return std::nullopt;  // not a string literal

  if (raw) {
    // The raw string ends at its first `"` followed by as many `#`s.
    const std::string closing = '"' + std::string(hashes, '#');
    if (text.find(closing) != std::string_view::npos || text.find('\r') != std::string_view::npos)
      return std::nullopt;
    for (const char c : text) {
      if ((bytes && static_cast<unsigned char>(c) >= 0x80) || (c_string && c == '\0'))
        return std::nullopt;
    }
    return std::string(text);
  }

  std::string written;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\' || c == '"') {
      written += '\\';
      written += c;
    } else if (c_string && byte == 0) {
      return std::nullopt;  // a C string holds no NUL
    } else if ((byte < 0x20 && c != '\n' && c != '\t') || byte == 0x7F || (bytes && byte >= 0x80)) {
      kairon_text_host::append_hex_escape(written, byte);
    } else {
      written += c;
    }
  }
  return written;
}

}  // namespace kairon_expand
