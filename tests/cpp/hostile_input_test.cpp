//===- hostile_input_test.cpp - Inputs a hostile user writes --------------===//
//
// The macros on inputs meant to break them, through the text host: nesting
// far deeper than the format description allows, in both versions; a long
// run of junk after, and instead of, a valid input; every kind of literal
// where a number or the string literal belongs; raw and non-ASCII
// identifiers where a keyword belongs. Each gives exactly one compile error
// on the exact tokens (or the right items), and nothing ends abnormally.
//
//===----------------------------------------------------------------------===//
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "lib.hpp"
#include "test_support.hpp"
#include "text_host.hpp"

namespace {

using namespace kairon_macros::test_support;

std::string repeat(std::string_view text, std::size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// `format_description!` on the literal of `description` in `version`.
kairon_text_host::Expansion describe(int version, const std::string& description) {
  const std::string argument = version == 1 ? "version = 1, " : "version = 2, ";
  return kairon_text_host::expand(Macro::FormatDescription, argument + "\"" + description + "\"");
}

constexpr std::string_view kTooDeep = "too deeply nested: more than 255 unclosed opening brackets";

TEST(HostileInput, NestingBeyondTheDeepestIsOneErrorInBothVersions) {
  for (const int version : {1, 2}) {
    SCOPED_TRACE(version);
    for (const std::string_view opening : {"[optional [", "[first [", "[optional [x[first [ "}) {
      SCOPED_TRACE(opening);
      for (const bool closed : {false, true}) {
        std::string text = repeat(opening, 10'000);
        if (closed) text += repeat("]]", 10'000 * (opening.size() > 11 ? 2 : 1));
        const auto expansion = describe(version, text);
        ASSERT_TRUE(expansion.is_error());
        EXPECT_EQ(expansion.text, kTooDeep);
      }
    }
    // Up to the deepest nesting the description compiles.
    const std::string deepest = repeat("[optional [ ", 127) + "x" + repeat("]]", 127);
    EXPECT_FALSE(describe(version, deepest).is_error()) << describe(version, deepest).text;
    EXPECT_EQ(describe(version, "[optional [ " + deepest + "]]").text, kTooDeep);
  }
  EXPECT_EQ(describe(2, repeat("[optional [", 100'000)).text, kTooDeep);
  // Version 1's escaped brackets do not nest: ten thousand are text.
  EXPECT_FALSE(describe(1, repeat("[[", 10'000)).is_error());
  EXPECT_FALSE(describe(2, repeat("\\\\[", 10'000)).is_error());
}

TEST(HostileInput, LongJunkIsOneErrorOnItsFirstToken) {
  const std::string junk = repeat("x 1 \"s\" ( ) ; ", 20'000);
  // After a complete value only the first leftover token is reported.
  expect_failure(Macro::Date, {"2024-03-15 " + junk, "unexpected token: x", "           ^"});
  expect_failure(Macro::Time, {"12:00 " + junk, "unexpected token: x", "      ^"});
  expect_failure(Macro::Offset, {"+1 " + junk, "unexpected token: x", "   ^"});
  expect_failure(Macro::Datetime,
                 {"2024-03-15 12:00 " + junk, "unexpected token: x", "                 ^"});
  expect_failure(Macro::FormatDescription,
                 {"\"[year]\" " + junk, "unexpected token: x", "         ^"});
  // Instead of a value, the first junk token fails the parse.
  for (const Macro which : {Macro::Date, Macro::Time, Macro::Datetime}) {
    const auto expansion = kairon_text_host::expand(which, junk);
    ASSERT_TRUE(expansion.is_error());
    EXPECT_EQ(expansion.text, "unexpected token: x");
  }
  EXPECT_EQ(kairon_text_host::expand(Macro::Offset, junk).text, "unexpected token: x");
  EXPECT_EQ(kairon_text_host::expand(Macro::FormatDescription, junk).text, "unexpected token: 1");
}

// Literal kinds that are never a number of the value macros.
constexpr std::string_view kNotNumbers[] = {
    "'a'", "b'a'", "\"7\"", "b\"7\"", "r\"7\"", "br#\"7\"#", "c\"7\"",   "cr\"7\"",
    "7u8", "7i32", "0x7",   "0o7",    "0b1",    "7_usize",   "'\\u{7}'",
};

struct NumberPosition {
  Macro which;
  std::string_view before;
  std::string_view after;
  std::string_view name;
};

constexpr NumberPosition kNumberPositions[] = {
    {Macro::Date, "", "-03-15", "year"},
    {Macro::Date, "2024-", "-15", "month or ordinal"},
    {Macro::Date, "2024-03-", "", "day"},
    {Macro::Date, "2024-", "", "month or ordinal"},
    {Macro::Date, "2024-W ", "-5", "week"},
    {Macro::Date, "2024-W 11-", "", "day"},
    {Macro::Time, "", ":30", "hour"},
    {Macro::Time, "14:", "", "minute"},
    {Macro::Time, "14:30:", "", "second"},
    {Macro::Time, "", " pm", "hour"},
    {Macro::Offset, "+", "", "hour"},
    {Macro::Offset, "-1:", "", "minute"},
    {Macro::Offset, "+1:30:", "", "second"},
    {Macro::Datetime, "", "-03-15 12:00", "year"},
    {Macro::Datetime, "2024-03-15 ", ":00", "hour"},
    {Macro::Datetime, "2024-03-15 12:00 +", "", "hour"},
};

TEST(HostileInput, EveryLiteralKindWhereANumberBelongs) {
  for (const NumberPosition& position : kNumberPositions) {
    for (const std::string_view literal : kNotNumbers) {
      const std::string input =
          std::string(position.before) + std::string(literal) + std::string(position.after);
      const std::string message =
          "invalid component: " + std::string(position.name) + " was " + std::string(literal);
      const std::string underline =
          std::string(position.before.size(), ' ') + std::string(literal.size(), '^');
      expect_failure(position.which, {input, message, underline});
    }
  }
  // A float is no integer, and a suffixed float no second.
  expect_failure(Macro::Date, {"2024-03-1.5", "invalid component: day was 1.5", "        ^^^"});
  expect_failure(Macro::Time,
                 {"14:30:1.5f64", "invalid component: second was 1.5f64", "      ^^^^^^"});
}

TEST(HostileInput, EveryLiteralKindWhereTheStringBelongs) {
  for (const std::string_view literal :
       {"'a'", "b'a'", "7", "7.5", "7u8", "1e3", "0x7", "c\"[year]\"", "cr\"[year]\""}) {
    expect_failure(Macro::FormatDescription,
                   {literal, "expected string literal", std::string(literal.size(), '^')});
    const std::string input = "version = 2, " + std::string(literal);
    expect_failure(Macro::FormatDescription,
                   {input, "expected string literal",
                    std::string(13, ' ') + std::string(literal.size(), '^')});
  }
  // Every string form and a suffix are accepted.
  for (const std::string_view literal :
       {"\"[year]\"", "b\"[year]\"", "r\"[year]\"", "br##\"[year]\"##", "\"[year]\"suffix",
        "r#\"[year]\"#_x", "b\"[year]\"\xC3\xA9"}) {
    const auto expansion = kairon_text_host::expand(Macro::FormatDescription, literal);
    EXPECT_FALSE(expansion.is_error()) << literal << ": " << expansion.text;
  }
}

TEST(HostileInput, RawAndNonAsciiIdentifiersAreNoKeywords) {
  const Failure kCases[][1] = {
      {{"r#UTC", "unexpected token: r#UTC", "^^^^^"}},
      {{"\xC3\x9ATC", "unexpected token: \xC3\x9ATC", "^^^^"}},
      {{"r#utc", "unexpected token: r#utc", "^^^^^"}},
  };
  for (const auto& c : kCases) expect_failure(Macro::Offset, c[0]);
  expect_failure(Macro::Date, {"2024-r#W 11-5", "unexpected token: r#W", "     ^^^"});
  expect_failure(Macro::Time, {"2 r#pm", "unexpected token: r#pm", "  ^^^^"});
  expect_failure(Macro::Time, {"2 \xE1\xB4\x98\xE1\xB4\x8D",
                               "unexpected token: \xE1\xB4\x98\xE1\xB4\x8D", "  ^^^^^^"});
  expect_failure(Macro::FormatDescription,
                 {"r#version = 2, \"x\"", "unexpected token: =", "          ^"});
  expect_failure(Macro::FormatDescription,
                 {"v\xC3\xA9rsion = 2, \"x\"", "unexpected token: =", "         ^"});
  // Non-ASCII text inside the description is literal text.
  EXPECT_EQ(kairon_text_host::expand(Macro::FormatDescription, "\"\xC3\xA9[year]\"").is_error(),
            false);
}

}  // namespace
