//===- literal_map_test.cpp - Decoded bytes to source text, and the placed error -===//
//
// The core's map from a range of a string literal's value to the text that
// wrote it, checked as a property over random descriptions written with
// random escapes, line continuations and CR LF in every literal form, with
// multi-byte characters at the ends, after backslashes and inside brackets:
// for every range of the value, the mapped text starts and ends between
// characters of the literal (the compiler cannot point into a character),
// and decoded again it gives exactly the bytes the range holds. Then
// what `format_description!` makes of it: a compile error inside the
// description is led by a SUBSPAN record naming the literal and the mapped
// text, which `tests/wire/placed_error.bin` fixes for the Rust side too;
// every other output has none, and the trees are the same with or without.
//
//===----------------------------------------------------------------------===//
#include "string_literal/literal_map.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "core_extra/error_tokens.hpp"
#include "core_extra/format_description/pipeline_results.hpp"
#include "core_extra/host/token_trees.hpp"
#include "core_extra/lib_entry.hpp"
#include "core_extra/string_literal/decoded.hpp"
#include "core_extra/string_literal/literal_sources.hpp"
#include "host/wire.hpp"
#include "test_support.hpp"

namespace {

using namespace kairon_macros::test_support;
namespace literal_map = kairon_macros::literal_map;

// The forms of string literal.
enum class Form { Plain, Byte, Raw, RawByte };

// The bytes that `text`, a literal's text, decodes to, as the macros decode
// it; nothing when it is no string literal.
std::optional<std::string> decode(const std::string& text) {
  auto decoded = kairon_macros::string_literal::parse(Literal::from_source(text, Span()));
  if (!decoded) return std::nullopt;
  return decoded->second;
}

// `part` of `literal` (some of the text between its quotation marks) as a
// literal of the same form: the same prefix, `#` marks and quotation marks.
std::string same_form(std::string_view literal, std::string_view part) {
  const std::size_t open = literal.find('"');
  const std::size_t close = literal.rfind('"');
  std::string closing(literal.substr(close));
  while (!closing.empty() && closing.back() != '"' && closing.back() != '#') closing.pop_back();
  return std::string(literal.substr(0, open + 1)) + std::string(part) + closing;
}

// Writes descriptions as literals, each byte in a way the form allows,
// chosen at random.
class LiteralWriter {
 public:
  explicit LiteralWriter(std::uint64_t seed) : random_(seed) {}

  [[nodiscard]] std::size_t below(std::size_t n) { return random_() % n; }

  // `bytes` (UTF-8 text) as a literal of `form`.
  [[nodiscard]] std::string write(std::string_view bytes, Form form) {
    if (form == Form::Raw || form == Form::RawByte) return raw(bytes, form == Form::RawByte);
    std::string text = form == Form::Byte ? "b\"" : "\"";
    for (std::size_t i = 0; i < bytes.size();) {
      const auto byte = static_cast<unsigned char>(bytes[i]);
      // A continuation swallows the whitespace after it, so none goes
      // before a space, tab or newline of the value.
      if (below(8) == 0 && byte != ' ' && byte != '\t' && byte != '\n') continuation(text);
      const std::size_t length = byte < 0x80 ? 1 : byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
      if (form == Form::Byte) {
        byte_string_char(text, bytes[i]);
        ++i;
      } else {
        string_char(text, bytes.substr(i, length));
        i += length;
      }
    }
    return text + '"';
  }

 private:
  // `\`, a newline (or CR LF), and some whitespace: no byte of the value.
  void continuation(std::string& text) {
    text += below(2) == 0 ? "\\\n" : "\\\r\n";
    static constexpr const char* kSpace[] = {"", " ", "\t", "  \n ", "\r\n\t"};
    text += kSpace[below(5)];
  }

  // An escape every form of cooked string has, if `c` has one.
  [[nodiscard]] bool named_escape(std::string& text, char c) {
    switch (c) {
      case '\n': text += below(3) == 0 ? "\r\n" : below(2) == 0 ? "\n" : "\\n"; return true;
      case '\t': text += below(2) == 0 ? "\t" : "\\t"; return true;
      case '\\': text += "\\\\"; return true;
      case '"': text += "\\\""; return true;
      case '\'': text += below(2) == 0 ? "'" : "\\'"; return true;
      case '\0': text += "\\0"; return true;
      default: return false;
    }
  }

  void hex(std::string& text, unsigned char byte) {
    static constexpr char kDigits[] = "0123456789abcdefABCDEF";
    text += "\\x";
    text += kDigits[byte >> 4];
    text += (byte & 0xF) < 10 || below(2) == 0 ? kDigits[byte & 0xF] : kDigits[(byte & 0xF) + 6];
  }

  void string_char(std::string& text, std::string_view character) {
    const auto lead = static_cast<unsigned char>(character[0]);
    if (character.size() == 1 && named_escape(text, character[0])) return;
    switch (below(3)) {
      case 0:
        if (character.size() == 1) return hex(text, lead);
        break;
      case 1: return unicode(text, character);
      default: break;
    }
    text += character;
  }

  void byte_string_char(std::string& text, char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (named_escape(text, c)) return;
    if (byte >= 0x80 || below(3) == 0) return hex(text, byte);
    text += c;
  }

  // `\u{...}` with some leading zeros and underscores.
  void unicode(std::string& text, std::string_view character) {
    auto lead = static_cast<unsigned char>(character[0]);
    std::uint32_t value = character.size() == 1   ? lead
                          : character.size() == 2 ? lead & 0x1F
                          : character.size() == 3 ? lead & 0x0F
                                                  : lead & 0x07;
    for (std::size_t k = 1; k < character.size(); ++k) {
      value = (value << 6) | (static_cast<unsigned char>(character[k]) & 0x3F);
    }
    std::string digits;
    do {
      digits.insert(digits.begin(), "0123456789abcdef"[value & 0xF]);
      value >>= 4;
    } while (value != 0);
    if (below(3) == 0 && digits.size() < 5) digits.insert(0, "0");
    if (below(3) == 0) digits.insert(below(digits.size()) + 1, "_");
    text += "\\u{" + digits + "}";
  }

  // Between enough `#` marks that no `"#...` inside ends it early.
  [[nodiscard]] std::string raw(std::string_view bytes, bool byte) {
    std::size_t hashes = below(4);
    while (bytes.find('"' + std::string(hashes, '#')) != std::string_view::npos) ++hashes;
    const std::string marks(hashes, '#');
    return std::string(byte ? "br" : "r") + marks + '"' + std::string(bytes) + '"' + marks;
  }

  std::mt19937_64 random_;
};

// Pieces of descriptions, right and wrong, for every kind of error the
// lexer, the parser and validation report, in both versions.
constexpr const char* kPieces[] = {
    "[year]",
    "[month repr:short]",
    "[mnth]",
    "[",
    "]",
    "[day padding:bogus]",
    " ",
    "-",
    "\\",
    "\\[",
    "[[",
    "[optional [",
    "[optional [:[second]]]",
    "[first [a][b]]",
    "[ignore]",
    "[ignore count:3]",
    "[hour repr:24]",
    "[ year ]",
    "é",
    "\xF0\x9F\x98\x80",
    "\t",
    "\n",
    "\"",
    "'",
    "[day padding:zero ",
    "[ ]",
    "[year base:calendar]",
    "x",
    "[unix_timestamp precision:x]",
    "\\x",
    "[end]",
    "[optional]",
    "[first]",
    "[minute padding]",
    "[hour repr:12 repr:24]",
    // Multi-byte characters where an error can cut one: after a backslash
    // (an escape of version 2 whose second byte is the character's first),
    // as a component's name, a modifier's key or value, and inside the
    // brackets of `first` and `optional`.
    "\\é",
    "\\€",
    "\\\xF0\x9F\x98\x80",
    "[year]\\é",
    "€",
    "[é]",
    "[yé]",
    "[€ ]",
    "[day padding:é]",
    "[day é:zero]",
    "[hour repr:\xF0\x9F\x98\x80]",
    "[first [é]]",
    "[first [a]€]",
    "[optional [€]",
    "[optional é]",
    "[optional [\\é]]",
    "é[",
};

// Characters of two, three and four bytes (U+2028 a line separator).
constexpr const char* kWide[] = {"é", "€", "\xF0\x9F\x98\x80", "ß", "\xE2\x80\xA8"};

std::string random_description(LiteralWriter& writer) {
  std::string description;
  if (writer.below(3) == 0) description += kWide[writer.below(std::size(kWide))];
  const std::size_t pieces = 1 + writer.below(5);
  for (std::size_t k = 0; k < pieces; ++k) description += kPieces[writer.below(std::size(kPieces))];
  if (writer.below(3) == 0) description += kWide[writer.below(std::size(kWide))];
  return description;
}

[[nodiscard]] bool is_ascii(std::string_view bytes) {
  for (const char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Whether byte `i` of `bytes` starts a character (or is past the end).
[[nodiscard]] bool starts_char(std::string_view bytes, std::size_t i) {
  return i >= bytes.size() || (static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80;
}

// Whether the text that wrote bytes `first..=last` of the value of
// `literal` is some text, and starts and ends between two characters of it.
[[nodiscard]] bool is_whole_characters(const std::string& literal, std::uint32_t first,
                                       std::uint32_t last) {
  const auto range = literal_map::source_range(literal, first, last);
  return range && range->begin < range->end && range->end <= literal.size() &&
         starts_char(literal, range->begin) && starts_char(literal, range->end);
}

// The property for one range `first..=last` of the value of `literal`:
// the mapped text, as a literal of the same form, decodes to those bytes.
// A character of a plain string is written whole, so a range that cuts one
// (the error on `\é` in version 2 is on the first byte of `é`) decodes to
// its whole characters.
void expect_range_redecodes(const std::string& literal, const std::string& value,
                            std::uint32_t first, std::uint32_t last) {
  ASSERT_TRUE(is_whole_characters(literal, first, last))
      << literal << " bytes " << first << "..=" << last;
  const auto range = literal_map::source_range(literal, first, last);
  const std::string part = literal.substr(range->begin, range->end - range->begin);
  const std::uint32_t final_byte = static_cast<std::uint32_t>(value.size() - 1);
  std::uint32_t from = std::min(first, final_byte);
  std::uint32_t to = std::clamp(last, from, final_byte);
  if (literal[0] != 'b') {
    while (!starts_char(value, from)) --from;
    while (!starts_char(value, to + 1)) ++to;
  }
  const std::optional<std::string> redecoded = decode(same_form(literal, part));
  ASSERT_TRUE(redecoded) << literal << " -> " << part;
  EXPECT_EQ(*redecoded, value.substr(from, to - from + 1))
      << literal << " bytes " << first << "..=" << last << " -> `" << part << "`";
}

TEST(LiteralMap, MappedTextDecodesToTheRecordedBytes) {
  constexpr const char* kVersions[] = {"", "version = 1, ", "version = 2, "};
  constexpr Form kForms[] = {Form::Plain, Form::Byte, Form::Raw, Form::RawByte};
  LiteralWriter writer(20260521);
  int errors = 0;
  int cutting_errors = 0;
  for (int round = 0; round < 3000; ++round) {
    const std::string description = random_description(writer);
    Form form = kForms[writer.below(4)];
    if (form == Form::RawByte && !is_ascii(description)) form = Form::Raw;
    const std::string literal = writer.write(description, form);
    const std::string input = kVersions[writer.below(3)] + literal;

    SCOPED_TRACE(input);
    ASSERT_EQ(decode(literal), description);
    const auto sources = literal_map::byte_sources(literal);
    ASSERT_TRUE(sources);
    ASSERT_EQ(sources->size(), description.size());
    const auto compiled = kairon_text_host::compile_description(lex_ok(input));
    ASSERT_TRUE(compiled);
    ASSERT_EQ(compiled->literal_text, literal);
    ASSERT_EQ(compiled->bytes, description);

    // The range of the error, where there is one.
    if (!compiled->items) {
      ++errors;
      const auto span = compiled->items.error().span();
      if (!starts_char(description, span.start.byte) ||
          !starts_char(description, span.end.byte + 1)) {
        ++cutting_errors;
      }
      expect_range_redecodes(literal, description, span.start.byte, span.end.byte);
    }
    // Any range, whole characters or not, and one past the value.
    const auto size = static_cast<std::uint32_t>(description.size());
    if (size == 0) continue;
    const auto start = static_cast<std::uint32_t>(writer.below(size));
    expect_range_redecodes(literal, description, start,
                           start + static_cast<std::uint32_t>(writer.below(size - start)));
    expect_range_redecodes(literal, description, size, size + 3);
    // And in some rounds every range there is (slower: quadratic).
    if (round % 8 != 0) continue;
    for (std::uint32_t first = 0; first < size; ++first) {
      for (std::uint32_t last = first; last < size; ++last) {
        ASSERT_TRUE(is_whole_characters(literal, first, last))
            << literal << " bytes " << first << "..=" << last;
        // The one walk that keeps nothing per byte agrees with the map:
        // the bytes widened to the characters that wrote them, and their text.
        const auto placed = literal_map::place(literal, first, last);
        ASSERT_TRUE(placed);
        std::uint32_t wide_first = first;
        std::uint32_t wide_last = last;
        while (wide_first > 0 && (*sources)[wide_first - 1] == (*sources)[wide_first]) --wide_first;
        while (wide_last + 1 < size && (*sources)[wide_last + 1] == (*sources)[wide_last])
          ++wide_last;
        EXPECT_EQ(placed->first, wide_first) << literal << " bytes " << first << "..=" << last;
        EXPECT_EQ(placed->last, wide_last) << literal << " bytes " << first << "..=" << last;
        EXPECT_EQ(placed->text,
                  (literal_map::TextRange{(*sources)[first].begin, (*sources)[last].end}));
      }
    }
  }
  // Most random descriptions are wrong: the errors' ranges were checked,
  // some of them cutting a character of the value.
  EXPECT_GT(errors, 1000);
  EXPECT_GT(cutting_errors, 50);
}

// Where the map starts and ends: the quotation marks, `#` marks and prefix
// are counted in; a continuation's whitespace belongs to no byte; a range
// past the value is clamped to its last byte.
TEST(LiteralMap, RangesCountTheWholeLiteralText) {
  const struct {
    const char* literal;
    std::uint32_t first;
    std::uint32_t last;
    literal_map::TextRange source;
  } cases[] = {
      {R"("[year]-[mnth]-[day]")", 8, 11, {9, 13}},
      {R"(r#"[mnth]"#)", 1, 4, {4, 8}},
      {R"(br"[mnth]")", 1, 4, {4, 8}},
      {R"(b"\x5bmnth]")", 0, 0, {2, 6}},
      {"\"a\\\n   \t b\"", 1, 1, {9, 10}},
      {"\"a\\\n   \t b\"", 0, 1, {1, 10}},
      {"\"a\r\nb\"", 1, 1, {2, 4}},
      {R"("\u{1F600}[")", 0, 3, {1, 10}},
      {R"("\u{1F600}[")", 4, 4, {10, 11}},
      {R"("ab")", 7, 9, {2, 3}},
      {R"("ab")", 1, 0, {2, 3}},
      {R"("ab"suffix)", 0, 1, {1, 3}},
      // An escape of version 2 that cuts a character: the whole of it.
      {R"(r"\€")", 1, 1, {3, 6}},
      {R"(r"\€")", 2, 3, {3, 6}},
      {R"(r"\€")", 0, 2, {2, 6}},
      {R"(r#"[year]\é"#)", 7, 7, {10, 12}},
      {"r\"\xF0\x9F\x98\x80\"", 2, 2, {2, 6}},
      {R"("\\é")", 1, 1, {3, 5}},
  };
  for (const auto& c : cases) {
    const auto range = literal_map::source_range(c.literal, c.first, c.last);
    ASSERT_TRUE(range) << c.literal;
    EXPECT_EQ(*range, c.source) << c.literal << " " << c.first << "..=" << c.last;
  }
  // Nothing to point at: no bytes, or no string literal.
  for (const char* literal : {R"("")", R"(r#""#)", "1u8", "'a'", R"("unclosed)", R"("\u{41")"}) {
    EXPECT_FALSE(literal_map::source_range(literal, 0, 0)) << literal;
  }
}

std::string golden(const char* name) {
  std::ifstream file(std::string(KAIRON_WIRE_GOLDEN_DIR) + "/" + name, std::ios::binary);
  EXPECT_TRUE(file) << name;
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The SUBSPAN record of `bytes`, the first record, as (handle, begin, end).
struct Placement {
  std::uint32_t handle = 0;
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  friend bool operator==(const Placement&, const Placement&) = default;
};

std::optional<Placement> leading_placement(std::string_view bytes) {
  if (bytes.size() < 13 || static_cast<unsigned char>(bytes[0]) != KAIRON_MACROS_WIRE_SUBSPAN)
    return std::nullopt;
  auto u32 = [&](std::size_t at) {
    std::uint32_t value = 0;
    for (int k = 3; k >= 0; --k) value = value << 8 | static_cast<unsigned char>(bytes[at + k]);
    return value;
  };
  return Placement{u32(1), u32(5), u32(9)};
}

// `format_description!("[year]-[mnth]-[day]")` with the literal on handle 2,
// byte for byte; the Rust side reads the same file.
TEST(PlacedError, WritesTheGoldenOutput) {
  TokenStream input;
  input.push_literal(Literal::from_source(R"("[year]-[mnth]-[day]")", Span::from_handle(2)));
  const TokenStream output =
      kairon_macros::expand(Macro::FormatDescription, kairon_macros::wire::decode(input.bytes()));
  EXPECT_EQ(leading_placement(output.bytes()), (Placement{2, 9, 13}));
  EXPECT_EQ(kairon_macros::wire::encode(output), golden("placed_error.bin"));
}

// Only an error inside the description is placed, on the input literal's
// own handle; the trees after the record are the unplaced error's.
TEST(PlacedError, OnlyDescriptionErrorsArePlaced) {
  const struct {
    const char* input;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> source;
  } cases[] = {
      {R"("[year]-[mnth]-[day]")", {{9, 13}}},
      {R"(version = 2, "[year] \\x")", {{10, 11}}},
      {R"(version = 1, r"[year")", {{2, 3}}},
      {R"("[year]")", std::nullopt},
      {R"(version = 3, "[mnth]")", std::nullopt},
      {R"("[mnth]" x)", std::nullopt},
      {R"(b"[")", {{2, 3}}},
  };
  for (const auto& c : cases) {
    const TokenStream input = lex_ok(c.input);
    const TokenStream output = kairon_macros::expand(Macro::FormatDescription, input);
    const auto placement = leading_placement(output.bytes());
    if (!c.source) {
      EXPECT_FALSE(placement) << c.input;
      continue;
    }
    ASSERT_TRUE(placement) << c.input;
    // The literal is the input's last tree.
    EXPECT_EQ(placement->handle, trees(input)[input.size() - 1].span().handle()) << c.input;
    EXPECT_EQ(std::pair(placement->begin, placement->end), *c.source) << c.input;
    // The same trees as the error without its placement, on the literal.
    const auto compiled = kairon_text_host::compile_description(input);
    ASSERT_TRUE(compiled && !compiled->items) << c.input;
    EXPECT_EQ(output.bytes().substr(13),
              to_compile_error(into_macro_error(compiled->items.error())).bytes())
        << c.input;
    EXPECT_EQ(output.size(), 8u) << c.input;
  }
}

}  // namespace
