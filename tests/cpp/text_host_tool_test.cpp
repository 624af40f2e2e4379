//===- text_host_tool_test.cpp - What kairon-expand stands on -------------===//
//
// The formatter must change only white space; the byte map of a string
// literal must trace every byte of the decoded value back to the text it
// was written with, whatever the escapes, so that a format-description
// error can be pointed at in the source.
//
//===----------------------------------------------------------------------===//
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core_extra/host/token_trees.hpp"
#include "core_extra/lib_entry.hpp"
#include "lib.hpp"
#include "test_support.hpp"
#include "text_host.hpp"

namespace {

using namespace kairon_macros::test_support;

// The token texts of a stream, groups as their delimiters, the joint `:`
// of a path and the `'` of a lifetime followed by `+` (elsewhere jointness
// only depends on what the next mark is: `&::x` has a joint `&`). A
// negative literal counts as its `-` and its number, which is how the same
// text lexes again.
void flatten(const TokenStream& stream, std::vector<std::string>& out) {
  for (const TokenTree& tree : trees(stream)) {
    if (const auto* group = tree.as_group()) {
      const std::string text = kairon_text_host::print(tree);
      out.push_back(std::string(1, text.front()));
      flatten(group->stream(), out);
      out.push_back(std::string(1, text.back()));
    } else if (const auto* punct = tree.as_punct()) {
      const bool marked = punct->as_char() == ':' || punct->as_char() == '\'';
      out.push_back(std::string(1, punct->as_char()) +
                    (marked && punct->spacing() == Spacing::Joint ? "+" : ""));
    } else {
      std::string text = kairon_text_host::print(tree);
      if (text.size() > 1 && text.front() == '-') {
        out.emplace_back("-");
        text.erase(0, 1);
      }
      out.push_back(text);
    }
  }
}

std::vector<std::string> flat(const TokenStream& stream) {
  std::vector<std::string> out;
  flatten(stream, out);
  return out;
}

TEST(Formatter, ChangesOnlyWhiteSpace) {
  const struct {
    Macro which;
    const char* input;
  } cases[] = {
      {Macro::Date, "-0044-03-15"},
      {Macro::Time, "23:59:59.5 pm"},
      {Macro::Offset, "-5:30"},
      {Macro::Datetime, "2024-W 11-5 14:30 -1"},
      {Macro::FormatDescription, R"("[year]-[month repr:short]")"},
      {Macro::FormatDescription,
       R"(version = 2, "[optional [[hour]:[minute]]][first [a][[day]][]][ignore count:3]\\[")"},
      {Macro::FormatDescription, R"("")"},
      {Macro::Date, "2023-02-29"},  // the compile error is formatted too
  };
  for (const auto& c : cases) {
    const TokenStream output = kairon_macros::expand(c.which, lex_ok(c.input));
    const std::string formatted = kairon_text_host::format(output);
    EXPECT_EQ(flat(lex_ok(formatted)), flat(output)) << c.input << "\n" << formatted;
  }
}

TEST(Formatter, BlocksAndLongListsTakeALineEach) {
  const TokenStream date = kairon_macros::expand(Macro::Date, lex_ok("2024-03-15"));
  EXPECT_EQ(kairon_text_host::format(date),
            "{\n"
            "    const DATE: ::kairon::Date = unsafe { "
            "::kairon::Date::__from_ordinal_date_unchecked(2024, 75,) };\n"
            "    DATE\n"
            "}");
  const std::string empty =
      kairon_text_host::format(kairon_macros::expand(Macro::FormatDescription, lex_ok(R"("")")));
  EXPECT_NE(empty.find("= &[];\n"), std::string::npos) << empty;
}

// The text of the literal that byte `index` of its value comes from.
std::string source_of(std::string_view literal, std::size_t index) {
  const auto map = kairon_text_host::decoded_byte_sources(literal);
  if (!map || index >= map->size()) return "<none>";
  return std::string(literal.substr((*map)[index].begin, (*map)[index].end - (*map)[index].begin));
}

TEST(LiteralByteMap, TracesEachByteToWhatWroteIt) {
  const struct {
    const char* literal;
    std::size_t byte;
    const char* source;
  } cases[] = {
      {R"("abc")", 1, "b"},
      {R"("a\tb")", 1, R"(\t)"},
      {R"("a\tb")", 2, "b"},
      {R"("\x41z")", 1, "z"},
      {R"("\u{1F600}z")", 0, R"(\u{1F600})"},
      {R"("\u{1F600}z")", 3, R"(\u{1F600})"},
      {R"("\u{1F600}z")", 4, "z"},
      {R"("\u{1_F6_00}z")", 4, "z"},
      {"\"é!\"", 1, "é"},
      {"\"é!\"", 2, "!"},
      {"\"a\\\n   \t b\"", 1, "b"},  // a line continuation writes no byte
      {"\"a\r\nb\"", 1, "\r\n"},
      {R"("\\\"x")", 2, "x"},
      {R"(b"\xFFz")", 0, R"(\xFF)"},
      {R"(b"\xFFz")", 1, "z"},
      {R"(r"a\n")", 1, "\\"},
      {R"(r"\€")", 1, "€"},  // every byte of a raw string's character from all of it
      {R"(r"\€")", 3, "€"},
      {R"(r##"a"#b"##)", 2, "#"},
      {R"(br#"xy"#)", 1, "y"},
      {R"("ab"suffix)", 1, "b"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(source_of(c.literal, c.byte), c.source) << c.literal << " byte " << c.byte;
  }
  EXPECT_FALSE(kairon_text_host::decoded_byte_sources("1u8"));
  EXPECT_FALSE(kairon_text_host::decoded_byte_sources("'a'"));
}

// The map has one entry per byte the macros decode, for every literal form.
TEST(LiteralByteMap, HasOneEntryPerDecodedByte) {
  const char* literals[] = {
      R"("")",
      R"("plain")",
      R"("\n\r\t\\\0\'\"")",
      R"("\x7F\u{10FFFF}\u{41}")",
      "\"a\\\n  b\"",
      "\"cr\r\nlf\"",
      "\"é€😀\"",
      R"(b"\x00\xff\n")",
      R"(r"\x41")",
      R"(r#"a"b"#)",
      R"(br##"#"##)",
      R"("x"suffix)",
  };
  for (const char* literal : literals) {
    const auto compiled = kairon_text_host::compile_description(lex_ok(literal));
    ASSERT_TRUE(compiled) << literal;
    const auto map = kairon_text_host::decoded_byte_sources(literal);
    ASSERT_TRUE(map) << literal;
    EXPECT_EQ(map->size(), compiled->bytes.size()) << literal;
  }
}

TEST(CompiledDescription, KeepsTheErrorsByteRange) {
  const struct {
    const char* input;
    std::uint32_t first;
    std::uint32_t last;
  } cases[] = {
      {R"("[year]-[mnth]")", 8, 11},     {R"("[day padding:bogus padding:zero]")", 13, 17},
      {R"(version = 2, "ab\\x")", 3, 3}, {R"("[year")", 0, 0},
      {R"("[ignore]")", 1, 6},
  };
  for (const auto& c : cases) {
    const auto compiled = kairon_text_host::compile_description(lex_ok(c.input));
    ASSERT_TRUE(compiled) << c.input;
    ASSERT_FALSE(compiled->items) << c.input;
    EXPECT_EQ(compiled->items.error().span().start.byte, c.first) << c.input;
    EXPECT_EQ(compiled->items.error().span().end.byte, c.last) << c.input;
  }
  // A wrong version argument is the macro's own error, not the compiler's.
  EXPECT_FALSE(kairon_text_host::compile_description(lex_ok(R"(version = 3, "[year]")")));
}

// The literal compiled is the one the macro reads, whatever spans the
// input's tokens carry: a host may give every token the same span (the
// version's `2` and the string here both have the default span).
TEST(CompiledDescription, IsTheLiteralTheMacroReads) {
  TokenStream input;
  input.push_ident("version", Span::host_default());
  input.push_punct('=', Spacing::Alone, Span::host_default());
  input.push_literal(Literal::from_source("2", Span::host_default()));
  input.push_punct(',', Spacing::Alone, Span::host_default());
  input.push_literal(Literal::from_source(R"("[hour]:[minute]")", Span::host_default()));
  const auto compiled = kairon_text_host::compile_description(input);
  ASSERT_TRUE(compiled);
  EXPECT_EQ(compiled->version, kairon_macros::format_description::FormatDescriptionVersion::V2);
  EXPECT_EQ(compiled->literal_text, R"("[hour]:[minute]")");
  EXPECT_EQ(compiled->bytes, "[hour]:[minute]");
  ASSERT_TRUE(compiled->items);
  EXPECT_EQ(compiled->items->size(), 3u);
}

// Quoted bytes are shown in messages and in the items tree: always UTF-8,
// well-formed characters as written, every other byte of a byte string
// escaped.
TEST(QuoteBytes, EscapesWhatIsNotPrintableUtf8) {
  const struct {
    std::string_view bytes;
    std::string_view quoted;
  } cases[] = {
      {"", R"("")"},
      {"[year]", R"("[year]")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"\n\t\r", R"("\n\t\r")"},
      {std::string_view("\0\x01\x1F\x7F", 4), R"("\x00\x01\x1F\x7F")"},
      {"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", "\"\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\""},
      // Not UTF-8: a lone byte, a cut sequence, an overlong form, a
      // surrogate, past U+10FFFF.
      {"\xFF", R"("\xFF")"},
      {"a\xC3", R"("a\xC3")"},
      {"\xE2\x82z", R"("\xE2\x82z")"},
      {"\xC0\xAF", R"("\xC0\xAF")"},
      {"\xED\xA0\x80", R"("\xED\xA0\x80")"},
      {"\xF4\x90\x80\x80", R"("\xF4\x90\x80\x80")"},
      {"\x80\xC3\xA9", "\"\\x80\xC3\xA9\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kairon_text_host::quote_bytes(c.bytes), c.quoted)
        << kairon_macros::test_support::printable(c.bytes);
  }
}

TEST(ItemsTree, ShowsTheLiteralBytesOfAByteString) {
  const auto compiled = kairon_text_host::compile_description(lex_ok(R"(b"\xFF\xC3\xA9[day]")"));
  ASSERT_TRUE(compiled);
  ASSERT_TRUE(compiled->items);
  EXPECT_EQ(kairon_text_host::items_tree(*compiled->items),
            "Literal \"\\xFF\xC3\xA9\"\nComponent Day { padding: Zero }\n");
}

}  // namespace
