//===- display_width.cpp - Characters in terminal cells -------------------===//
//
// The cells of each code point are rustc's own, asked of it by
// text_host/unicode/generate_width.py: the carets its emitter draws after
// every code point (of its Unicode version, printed in the table).
//
//===----------------------------------------------------------------------===//
#include "display_width.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "unicode.hpp"

namespace kairon_expand {

namespace {

// Code points `first` to `last`, both included, of `width` cells.
struct WidthRange {
  char32_t first;
  char32_t last;
  std::uint8_t width;
};

#include "unicode/width_table.inc"

[[nodiscard]] std::size_t width_of(char32_t c) {
  if (c >= 0x20 && c < 0x7F) return 1;
  const auto* it =
      std::upper_bound(std::begin(kWidths), std::end(kWidths), c,
                       [](char32_t value, const WidthRange& r) { return value < r.first; });
  if (it == std::begin(kWidths) || c > std::prev(it)->last) return 1;
  return std::prev(it)->width;
}

}  // namespace

// Needs `at` inside `text` and on a character's start. Callers step by the returned length, so it
// must not be zero or their loops would not end.
DisplayChar display_char(std::string_view text, std::size_t at) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    // The width has to equal the four spaces `visible_text` writes for a tab, or carets would
    // drift.
    if (lead == '\t') return {1, 4, false, {}};
    if (lead >= 0x20 && lead != 0x7F) return {1, 1, false, {}};
    // U+2400 + the control character's value, U+2421 for DEL: 0xE2 0x90 0x80+.
    static constexpr char kPictures[] =
        "\u2400\u2401\u2402\u2403\u2404\u2405\u2406\u2407\u2408\u2409\u240A\u240B\u240C\u240D\u240E"
        "\u240F"
        "\u2410\u2411\u2412\u2413\u2414\u2415\u2416\u2417\u2418\u2419\u241A\u241B\u241C\u241D\u241E"
        "\u241F"
        "\u2421";
    // Each picture is three bytes: ESC (0x1B) is index 27, at bytes 81 to 83. DEL comes right
    // after 0x1F, at index 32.
    const std::size_t index = lead == 0x7F ? 32 : lead;
    return {1, 1, true, std::string_view(kPictures + 3 * index, 3)};
  }
  const kairon_text_host::CodePoint c = kairon_text_host::decode_utf8(text, at);
  if (c.length == 0) return {kairon_text_host::lossy_length(text, at), 1, true, kReplacement};
  // A joiner is replaced by nothing, so joined emoji print separately and their widths add up: 2 +
  // 0 + 2 = 4 cells.
  if (c.value == 0x200D) return {c.length, 0, true, {}};
  // Bidirectional controls would reorder the printed line, moving text away from its carets.
  if ((c.value >= 0x202A && c.value <= 0x202E) || (c.value >= 0x2066 && c.value <= 0x2069)) {
    return {c.length, 1, true, kReplacement};
  }
  return {c.length, width_of(c.value), false, {}};
}

// Measuring the text before an offset gives its cell column.
std::size_t display_width(std::string_view text) {
  std::size_t width = 0;
  for (std::size_t i = 0; i < text.size();) {
    const DisplayChar c = display_char(text, i);
    width += c.width;
    i += c.length;
  }
  return width;
}

// Counts characters, not cells: a tab followed by U+65E5 counts 2 here but is 6 cells wide.
std::size_t char_count(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); i += display_char(text, i).length) ++count;
  return count;
}

}  // namespace kairon_expand
