//===- display_width.cpp - Characters in terminal cells -------------------===//
//
// The wide and zero-width ranges of Unicode's East Asian Width and general
// categories (Mn, Me, Cf) that source text meets: the CJK blocks, Hangul,
// the full-width forms, the emoji blocks; the combining diacritics, variation
// selectors and joiners.
//
//===----------------------------------------------------------------------===//
#include "display_width.hpp"

#include <algorithm>
#include <array>

#include "unicode.hpp"

namespace kairon_expand {

namespace {

using kairon_text_host::CodeRange;
using kairon_text_host::in_ranges;

// Sorted, not overlapping.
constexpr std::array<CodeRange, 20> kZeroWidth{{
    {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x0610, 0x061A}, {0x064B, 0x065F},
    {0x0670, 0x0670}, {0x06D6, 0x06DC}, {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E},
    {0x1160, 0x11FF}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200B, 0x200F}, {0x2060, 0x2064},
    {0x20D0, 0x20FF}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0xFEFF, 0xFEFF}, {0xE0100, 0xE01EF},
}};

// Both ends of a range are included, and the ranges ascend without overlap. The array size must
// match the entries, since a larger one would be filled up with {0, 0} at the end and break that
// order.
constexpr std::array<CodeRange, 44> kWide{{
    {0x1100, 0x115F}, {0x231A, 0x231B}, {0x2329, 0x232A}, {0x23E9, 0x23EC},   {0x23F0, 0x23F0},
    {0x23F3, 0x23F3}, {0x25FD, 0x25FE}, {0x2614, 0x2615}, {0x2648, 0x2653},   {0x267F, 0x267F},
    {0x2693, 0x2693}, {0x26A1, 0x26A1}, {0x26AA, 0x26AB}, {0x26BD, 0x26BE},   {0x26C4, 0x26C5},
    {0x26CE, 0x26CE}, {0x26D4, 0x26D4}, {0x26EA, 0x26EA}, {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
    {0x26FA, 0x26FA}, {0x26FD, 0x26FD}, {0x2705, 0x2705}, {0x270A, 0x270B},   {0x2728, 0x2728},
    {0x274C, 0x274C}, {0x274E, 0x274E}, {0x2753, 0x2757}, {0x2795, 0x2797},   {0x27B0, 0x27B0},
    {0x27BF, 0x27BF}, {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},   {0x2E80, 0x303E},
    {0x3041, 0xA4CF}, {0xA960, 0xA97F}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},   {0xFE10, 0xFE19},
    {0xFE30, 0xFE6F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x20000, 0x3FFFD},
}};

// Emoji and pictographs between U+1F000 and U+1FAFF that take two cells.
constexpr std::array<CodeRange, 12> kWideEmoji{{
    {0x1F004, 0x1F004},
    {0x1F0CF, 0x1F0CF},
    {0x1F18E, 0x1F18E},
    {0x1F191, 0x1F19A},
    {0x1F200, 0x1F320},
    {0x1F32D, 0x1F335},
    {0x1F337, 0x1F37C},
    {0x1F37E, 0x1F393},
    {0x1F3A0, 0x1F64F},
    {0x1F680, 0x1F6FF},
    {0x1F7E0, 0x1F7EB},
    {0x1F90C, 0x1FAFF},
}};

// Tests run from cheap to costly: both tables start at U+0300 or later, so plain Latin text
// returns before a search.
[[nodiscard]] std::size_t width_of(char32_t c) {
  if (c == '\t') return 4;
  if (c < 0x300) return 1;
  if (in_ranges(kZeroWidth, c)) return 0;
  // This block is settled by its own table: U+1F600 lies in 0x1F3A0 to 0x1F64F and takes 2 cells,
  // while U+1F321 falls in a gap and takes 1.
  if (c >= 0x1F000 && c <= 0x1FAFF) return in_ranges(kWideEmoji, c) ? 2 : 1;
  if (c >= 0x16FE0 && c <= 0x1B2FF) return 2;
  return in_ranges(kWide, c) ? 2 : 1;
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
