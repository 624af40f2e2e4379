//===- unicode.cpp - Characters of Rust source text -----------------------===//
//
// The identifier classes are ranges generated from Unicode's data by
// unicode/generate_xid.py; ASCII is decided without them.
//
//===----------------------------------------------------------------------===//
#include "unicode.hpp"

#include <algorithm>
#include <iterator>

namespace kairon_text_host {

namespace {

struct CodeRange {
  char32_t first;
  char32_t last;
};

#include "unicode/xid_table.inc"

template <std::size_t N>
[[nodiscard]] bool in(const CodeRange (&ranges)[N], char32_t c) noexcept {
  const auto* it = std::upper_bound(std::begin(ranges), std::end(ranges), c,
                                    [](char32_t value, const CodeRange& r) { return value < r.first; });
  return it != std::begin(ranges) && c <= std::prev(it)->last;
}

[[nodiscard]] bool is_ascii_letter(char32_t c) noexcept {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

bool is_utf8(std::string_view text) noexcept {
  for (std::size_t i = 0; i < text.size();) {
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++i;
      continue;
    }
    const CodePoint c = decode_utf8(text, i);
    if (c.length == 0) return false;
    i += c.length;
  }
  return true;
}

bool is_id_start(char32_t c) noexcept {
  if (c < 0x80) return is_ascii_letter(c) || c == '_';
  return in(kXidStart, c);
}

bool is_id_continue(char32_t c) noexcept {
  if (c < 0x80) return is_ascii_letter(c) || c == '_' || (c >= '0' && c <= '9');
  return in(kXidContinue, c);
}

}  // namespace kairon_text_host
