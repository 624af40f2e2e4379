//===- string_literal_test.cpp - String literal decoding ------------------===//
//
// The bytes each kind of string literal denotes, every escape and line
// continuation, CR LF handling, suffixes and the literals that are not
// strings; then the broken invariants, each an `InternalError` with its
// exact message, and text that ends early, which must never be read past.
//
//===----------------------------------------------------------------------===//
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "adt/internal_error.hpp"
#include "core_extra/adt/standard_types.hpp"
#include "core_extra/string_literal/decoded.hpp"
#include "error.hpp"

namespace {

using kairon_macros::Error;
using kairon_macros::InternalError;
using kairon_macros::Literal;
using kairon_macros::Span;
namespace string = kairon_macros::string_literal;

const Span kSpan = Span::from_handle(Span::kFirstInputHandle + 5);

std::string hex(std::string_view bytes) {
  std::string out;
  for (char c : bytes) {
    char buffer[4];
    std::snprintf(buffer, sizeof buffer, "%02X", static_cast<unsigned char>(c));
    if (!out.empty()) out += ' ';
    out += buffer;
  }
  return out;
}

struct DecodeCase {
  const char* text;   // the literal as the host writes it
  const char* bytes;  // hexadecimal
};

TEST(StringDecoding, EveryKindAndEscape) {
  const DecodeCase cases[] = {
      // Plain strings.
      {"\"\"", ""},
      {"\"a\\tb\"", "61 09 62"},
      {R"("\n\r\t\\\0\'\"")", "0A 0D 09 5C 00 27 22"},
      {R"("\x41\x7f\x00")", "41 7F 00"},
      {R"("\u{1F600}")", "F0 9F 98 80"},
      {R"("\u{1_F600}")", "F0 9F 98 80"},
      {R"("\u{41}")", "41"},
      {R"("\u{0041}")", "41"},
      {R"("\u{e9}\u{20AC}\u{10FFFF}")", "C3 A9 E2 82 AC F4 8F BF BF"},
      {"\"\xC3\xA9\xE2\x82\xAC\"", "C3 A9 E2 82 AC"},
      {"\"a\r\nb\"", "61 0A 62"},
      // Line continuations drop the line break and the spaces, tabs and line
      // breaks after it, as the compiler does; other white space stays.
      {"\"a\\\n  \t b\"", "61 62"},
      {"\"a\\\r\n  b\"", "61 62"},
      {"\"a\\\n\n\n  b\"", "61 62"},
      {"\"a\\\n \xC2\xA0\xE3\x80\x80\xE2\x80\xA8z\"",
       "61 C2 A0 E3 80 80 E2 80 A8 7A"},  // NBSP, U+3000, U+2028
      {"\"a\\\n\"", "61"},
      // A suffix is ignored.
      {"\"abc\"suffix", "61 62 63"},
      // Byte strings.
      {R"(b"\x7F")", "7F"},
      {R"(b"\xff\xFF")", "FF FF"},
      {R"(b"\xA0\x80\x00")", "A0 80 00"},
      {R"(b"\n\r\t\\\0\'\"")", "0A 0D 09 5C 00 27 22"},
      {"b\"a\r\nb\"", "61 0A 62"},
      {"b\"a\\\n \t\x0B\x0C z\"", "61 0B 0C 20 7A"},  // VT and FF stay
      {"b\"ab\"x", "61 62"},
      {"b\"\"", ""},
      // Raw strings: nothing inside is interpreted.
      {R"(r"a\nb")", "61 5C 6E 62"},
      {R"(r#"a"b"#)", "61 22 62"},
      {R"(r##"a#"b"##)", "61 23 22 62"},
      {"r\"a\r\nb\"", "61 0D 0A 62"},
      {R"(r"")", ""},
      {R"(r"x"sfx)", "78"},
      {R"(r#"x"#sfx)", "78"},
      // Raw byte strings.
      {R"(br"\x41")", "5C 78 34 31"},
      {R"(br#"a"#)", "61"},
      {"br\"\xC3\"", "C3"},
  };
  for (const DecodeCase& c : cases) {
    auto result = string::parse(Literal::from_source(c.text, kSpan));
    ASSERT_TRUE(result) << c.text;
    EXPECT_EQ(result->first, kSpan) << c.text;
    EXPECT_EQ(hex(result->second), c.bytes) << c.text;
    // The same bytes when they may stay in the literal's text.
    kairon_macros::String storage;
    auto lent = string::parse_lent(Literal::from_source(c.text, kSpan), storage);
    ASSERT_TRUE(lent) << c.text;
    EXPECT_EQ(lent->first, kSpan) << c.text;
    EXPECT_EQ(hex(lent->second), c.bytes) << c.text;
  }
}

// A value written as it is stays in the literal's text; one with an escape
// or a CR LF pair is decoded into the storage.
TEST(StringDecoding, AValueWrittenAsItIsIsNotCopied) {
  const struct {
    const char* text;
    bool in_place;
  } cases[] = {
      {"\"[year]-[month]\"", true},
      {"\"abc\"suffix", true},
      {"\"\xC3\xA9\"", true},
      {"b\"ab\"x", true},
      {R"(r#"a"b"#)", true},
      {R"(br"\x41")", true},
      {"\"\"", true},
      {"\"a\\tb\"", false},
      {"\"a\r\nb\"", false},
      {"b\"a\r\nb\"", false},
      {R"("[year]\x2d")", false},
  };
  for (const auto& c : cases) {
    const Literal literal = Literal::from_source(c.text, kSpan);
    kairon_macros::String storage;
    auto lent = string::parse_lent(literal, storage);
    ASSERT_TRUE(lent) << c.text;
    const kairon_macros::StringView text = literal.to_string();
    const bool inside = lent->second.data() >= text.data() &&
                        lent->second.data() + lent->second.size() <= text.data() + text.size();
    EXPECT_EQ(inside, c.in_place) << c.text;
    EXPECT_EQ(storage.empty(), c.in_place) << c.text;
  }
}

TEST(StringDecoding, LiteralsThatAreNotStrings) {
  for (const char* text :
       {"'a'", "b'a'", "12", "1.5", "1e3", "c\"hi\"", "cr\"hi\"", "cr#\"hi\"#", "true", ""}) {
    auto result = string::parse(Literal::from_source(text, kSpan));
    ASSERT_FALSE(result) << text;
    EXPECT_EQ(result.error().kind(), Error::Kind::StringExpected) << text;
    kairon_macros::String storage;
    EXPECT_FALSE(string::parse_lent(Literal::from_source(text, kSpan), storage)) << text;
    EXPECT_EQ(result.error().span_start(), kSpan) << text;
    EXPECT_EQ(result.error().span_end(), kSpan) << text;
  }
}

TEST(StringDecoding, EscapeHelpers) {
  EXPECT_EQ(string::backslash_x("41rest"),
            std::make_pair(std::uint8_t{0x41}, kairon_macros::StringView("rest")));
  EXPECT_EQ(string::backslash_x("fF"),
            std::make_pair(std::uint8_t{0xFF}, kairon_macros::StringView("")));
  EXPECT_EQ(string::backslash_x("a0"),
            std::make_pair(std::uint8_t{0xA0}, kairon_macros::StringView("")));
  EXPECT_EQ(string::backslash_u("{1F600}x\""),
            std::make_pair(char32_t{0x1F600}, kairon_macros::StringView("x\"")));
  EXPECT_EQ(string::backslash_u("{1_0__FFFF}"),
            std::make_pair(char32_t{0x10FFFF}, kairon_macros::StringView("")));
  EXPECT_EQ(string::backslash_u("{0}"), std::make_pair(char32_t{0}, kairon_macros::StringView("")));
  EXPECT_EQ(string::parse_lit_str_raw("#\"a\"#"), "a");
  EXPECT_EQ(string::parse_lit_str_raw("\"\""), "");
  EXPECT_EQ(string::parse_lit_str_cooked("x\"ignored"), "x");
  // 0x85 and 0xA0 are white space as characters, but the compiler does not
  // skip them after a line continuation.
  EXPECT_EQ(string::parse_lit_byte_str_cooked("a\\\n \x85\xA0"
                                              "b\""),
            "a\x85\xA0"
            "b");
}

struct InternalCase {
  const char* what;
  std::function<void()> run;
  const char* message;
};

const char kInvalidEscape[] =
    "internal error: entered unreachable code: internal error: invalid escape";
const char kInvalidHex[] =
    "internal error: entered unreachable code: internal error: invalid hex escape";
const char kInvalidUnicode[] =
    "internal error: entered unreachable code: internal error: invalid unicode escape";
const char kNotScalar[] = "invalid unicode escape passed by compiler";

TEST(StringDecoding, BrokenInvariantsAreInternalErrors) {
  const InternalCase cases[] = {
      {"unknown escape", [] { (void)string::parse_lit_str_cooked("\\q\""); }, kInvalidEscape},
      {"no \\u in byte strings", [] { (void)string::parse_lit_byte_str_cooked("\\u{41}\""); },
       kInvalidEscape},
      {"unknown byte escape", [] { (void)string::parse_lit_byte_str_cooked("\\a\""); },
       kInvalidEscape},
      {"hex digit", [] { (void)string::backslash_x("g0"); }, kInvalidHex},
      {"second hex digit", [] { (void)string::backslash_x("0g"); }, kInvalidHex},
      {"hex through a string", [] { (void)string::parse_lit_str_cooked("\\xZZ\""); }, kInvalidHex},
      {"empty braces", [] { (void)string::backslash_u("{}"); }, kInvalidUnicode},
      {"underscore first", [] { (void)string::backslash_u("{_1}"); }, kInvalidUnicode},
      {"not a digit", [] { (void)string::backslash_u("{4g}"); }, kInvalidUnicode},
      {"unicode through a string", [] { (void)string::parse_lit_str_cooked("\\u{}\""); },
       kInvalidUnicode},
      {"beyond 10FFFF", [] { (void)string::backslash_u("{110000}"); }, kNotScalar},
      {"a surrogate", [] { (void)string::backslash_u("{D800}"); }, kNotScalar},
      {"the last surrogate", [] { (void)string::backslash_u("{DFFF}"); }, kNotScalar},
      {"raw without a closing quote", [] { (void)string::parse_lit_str_raw("##abc"); },
       "had a string without trailing \""},
      {"raw, empty", [] { (void)string::parse_lit_str_raw(""); },
       "had a string without trailing \""},
  };
  for (const InternalCase& c : cases) {
    try {
      c.run();
      ADD_FAILURE() << c.what << ": no internal error";
    } catch (const InternalError& error) {
      EXPECT_EQ(error.message(), c.message) << c.what;
    }
  }
}

TEST(StringDecoding, TextEndingBeforeItsQuoteIsAnInternalError) {
  // Host text always ends with its closing quotation mark; if it ever does
  // not, the decoder must stop with an internal error rather than read on,
  // loop or return a truncated value as if nothing were wrong. Which of the
  // internal messages it carries is left open.
  const std::function<void()> cases[] = {
      [] { (void)string::parse_lit_str_cooked(""); },
      [] { (void)string::parse_lit_str_cooked("abc"); },
      [] { (void)string::parse_lit_str_cooked("a\\\n  "); },
      [] { (void)string::parse_lit_byte_str_cooked(""); },
      [] { (void)string::parse_lit_byte_str_cooked("abc"); },
      [] { (void)string::parse(Literal::from_source("\"abc", kSpan)); },
      [] { (void)string::parse(Literal::from_source("b\"abc", kSpan)); },
      // Text that ends inside an escape.
      [] { (void)string::parse_lit_str_cooked("ab\\"); },
      [] { (void)string::parse_lit_byte_str_cooked("\\"); },
      [] { (void)string::parse_lit_str_cooked("\\x4"); },
      [] { (void)string::backslash_x("4"); },
      [] { (void)string::backslash_x(""); },
      [] { (void)string::backslash_u("{41"); },
      [] { (void)string::backslash_u(""); },
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_THROW(cases[i](), InternalError) << "case " << i;
  }
}

}  // namespace
