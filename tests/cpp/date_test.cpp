//===- date_test.cpp - date! ----------------------------------------------===//
//
// The three date forms normalised to (year, ordinal), the emitted constant
// token by token, and every error with its message and the source range it
// is shown on, resolved to line:column through the text host.
//
//===----------------------------------------------------------------------===//
#include "date.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core_extra/host/token_trees.hpp"
#include "lib.hpp"
#include "test_support.hpp"
#include "text_host.hpp"

namespace {

using namespace kairon_macros::test_support;
using kairon_macros::date::Date;

// One accepted input and the date it must become. The date is always a year and an ordinal day,
// whichever form the input has.
struct ValueCase {
  const char* input;
  Date date;
};

TEST(DateMacro, ParsesEveryFormToYearAndOrdinal) {
  // A calendar month is turned into days of the year: 2024-03-15 is 31 + 29 + 15 = 75, the same
  // day that 2024-W 11-5 names. A week date can change the year: 4 January 2020 was a Saturday, so
  // week 1 of 2020 starts on Monday 30 December 2019, day 364 of 2019.
  const ValueCase cases[] = {
      // Calendar dates.
      {"2024-01-01", {2024, 1}},
      {"2024-12-31", {2024, 366}},
      {"2023-12-31", {2023, 365}},
      {"2024-02-29", {2024, 60}},
      {"2024-03-15", {2024, 75}},
      {"2024-1_0-0_1", {2024, 275}},
      {"2024 - 10 - 01", {2024, 275}},
      {"-0044-03-15", {-44, 75}},
      {"+2024-01-01", {2024, 1}},
      {"-0-01-01", {0, 1}},
      {"0-03-01", {0, 61}},
      {"-9999-01-01", {-9999, 1}},
      {"9999-12-31", {9999, 365}},
      // Ordinal dates: a number not followed by `-`.
      {"2024-366", {2024, 366}},
      {"2024-06", {2024, 6}},
      {"2023-365", {2023, 365}},
      {"-4-366", {-4, 366}},
      // ISO week dates, normalised into the year that holds the day.
      {"2024-W 01-1", {2024, 1}},
      {"2024-W 11-5", {2024, 75}},
      {"2020-W 01-1", {2019, 364}},
      {"2020-W 53-5", {2021, 1}},
      {"2026-W 53-7", {2027, 3}},
      {"2021-W 01-1", {2021, 4}},
      {"-9999-W 01-1", {-9999, 1}},
      {"9999-W 52-5", {9999, 365}},
      {"2024-W 0_1-1", {2024, 1}},
  };
  for (const ValueCase& c : cases) {
    // parse advances these tokens in place, so the same object shows afterwards how far it read.
    PeekableTokens tokens(lex_ok(c.input));
    auto date = kairon_macros::date::parse(tokens);
    // A failed parse has no date to read below, so this has to be an ASSERT. It ends the test at
    // the first input that is refused.
    ASSERT_TRUE(date) << c.input << ": " << date.error().to_string();
    EXPECT_EQ(date->year, c.date.year) << c.input;
    EXPECT_EQ(date->ordinal, c.date.ordinal) << c.input;
    // Nothing may be left over. Without this check, a calendar date cut short after its second
    // number could only be noticed by its ordinal.
    EXPECT_EQ(tokens.peek(), nullptr) << c.input;
  }
}

TEST(DateMacro, ReadsExactlyTheDateAndLeavesTheRest) {
  // The number is the index of the first tree that is not part of the date. 2024-01-01 is five
  // trees, 2024 - 01 - 01 at indices 0 to 4, so index 5 is the 23 of the time. A leading sign
  // counts as a tree of its own, which makes -2024-06 four trees instead of three.
  const std::pair<const char*, std::size_t> cases[] = {
      {"2024-01-01 23:59", 5}, {"2024-075 0:00", 3}, {"2024-W 01-1 x", 6},
      {"2024-06 ,", 3},        {"-2024-06 ,", 4},
  };
  for (const auto& [input, date_trees] : cases) {
    // The lexed stream stays here under its own name, because the parser consumes its tokens and
    // the untouched trees are needed afterwards to look up the expected one.
    const TokenStream all = lex_ok(input);
    PeekableTokens tokens(all);
    ASSERT_TRUE(kairon_macros::date::parse(tokens)) << input;
    ASSERT_NE(tokens.peek(), nullptr) << input;
    // An ordinal date is recognised by what follows its number, so the parser has to look at the
    // next tree without taking it. In 2024-075 0:00 that tree is the 0, and it must still be next
    // in line here.
    EXPECT_EQ(tokens.peek()->span(), trees(all)[date_trees].span()) << input;
  }
}

// Every identifier must carry the mixed-site span and every other tree the
// default span; returns what breaks the rule.
std::string convention_faults(const TokenStream& stream) {
  std::string faults;
  for (const TokenTree& tree : trees(stream)) {
    const bool ident = tree.as_ident() != nullptr;
    // A group is held to the default span itself, before its contents are looked at.
    const Span want = ident ? Span::mixed_site() : Span::host_default();
    if (tree.span() != want) {
      faults += '[';
      faults += kairon_text_host::print(tree);
      faults += " has span ";
      faults += std::to_string(tree.span().handle());
      faults += "] ";
    }
    // trees lists one level of the stream, so the contents of a group are reached by recursion.
    // Faults from nested groups join the same string.
    if (const auto* group = tree.as_group()) faults += convention_faults(group->stream());
  }
  // An empty string means the rule holds at every depth. Callers compare with the empty string, so
  // a failure prints all the faults at once.
  return faults;
}

// Builds the expected text around the two numbers as they should be printed. The year brings its
// own sign: "-44" has no space after the minus, so a sign emitted as a separate token would not
// match.
std::string expected_template(const char* year, const char* ordinal) {
  return std::string(
             "{ const DATE : :: kairon :: Date = unsafe { :: kairon :: Date :: "
             "__from_ordinal_date_unchecked (") +
         year + " , " + ordinal + " ,) } ; DATE }";
}

TEST(DateMacro, EmitsTheConstantTokenByToken) {
  // The numbers are emitted by value and not as they were written: -0044 becomes -44, and the
  // ordinal 001 becomes 1.
  const std::pair<const char*, std::pair<const char*, const char*>> cases[] = {
      {"2024-03-15", {"2024", "75"}},
      {"-0044-03-15", {"-44", "75"}},
      {"-9999-001", {"-9999", "1"}},
  };
  for (const auto& [input, values] : cases) {
    const auto expansion = kairon_text_host::expand(Macro::Date, input);
    ASSERT_FALSE(expansion.is_error()) << input << ": " << expansion.text;
    EXPECT_EQ(expansion.text, expected_template(values.first, values.second)) << input;
    ASSERT_EQ(expansion.output.size(), 1u);
    // The printed text carries no spans, so they need a check of their own.
    EXPECT_EQ(convention_faults(expansion.output), "") << input;

    // The outer brace group's fourteen trees; the call's arguments.
    const Vec<TokenTree> output = trees(expansion.output);
    const auto* outer = output[0].as_group();
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(outer->delimiter(), Delimiter::Brace);
    // The count is asserted before any indexing. The trees are: 0 const, 1 DATE, 2 the colon, 3
    // and 4 the first path separator, 5 kairon, 6 and 7 the second, 8 Date, 9 the equals sign, 10
    // unsafe, 11 the block, 12 the semicolon, 13 DATE.
    ASSERT_EQ(outer->stream().size(), 14u);
    const Vec<TokenTree> body = trees(outer->stream());
    // Use this only with the index of a punctuation tree, since the result of as_punct is
    // dereferenced unchecked.
    const auto spacing = [&](std::size_t i) { return body[i].as_punct()->spacing(); };
    EXPECT_EQ(spacing(2), Spacing::Alone);  // the type annotation's `:`
    // Joint on the first colon and Alone on the second make the two one path separator. The
    // annotation's colon before them must be Alone, or it would run into the separator.
    EXPECT_EQ(spacing(3), Spacing::Joint);
    EXPECT_EQ(spacing(4), Spacing::Alone);
    const auto* block = body[11].as_group();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->delimiter(), Delimiter::Brace);
    // Each path separator counts as two trees: indices 0 to 8 hold the path down to the function
    // name, and index 9 is its argument list.
    ASSERT_EQ(block->stream().size(), 10u);
    const Vec<TokenTree> block_trees = trees(block->stream());
    const auto* args = block_trees[9].as_group();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->delimiter(), Delimiter::Parenthesis);
    ASSERT_EQ(args->stream().size(), 4u);
    // The year is one signed literal, a negative one included.
    const Vec<TokenTree> arguments = trees(args->stream());
    const auto* year = arguments[0].as_literal();
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->kind(), LiteralKind::I32Unsuffixed);
    EXPECT_EQ(kairon_text_host::print(*year), values.first);
    const auto* ordinal = arguments[2].as_literal();
    ASSERT_NE(ordinal, nullptr);
    EXPECT_EQ(ordinal->kind(), LiteralKind::U16Unsuffixed);
    // Index 3 is the trailing comma after the ordinal; it is part of the template.
    for (std::size_t i : {1u, 3u}) {
      ASSERT_NE(arguments[i].as_punct(), nullptr);
      EXPECT_EQ(arguments[i].as_punct()->as_char(), ',');
      EXPECT_EQ(arguments[i].as_punct()->spacing(), Spacing::Alone);
    }
  }
}

// One refused input, the message it gives and where. The range is line:column to line:column,
// counted from 1 with the end exclusive: in 2024-13-01 the month 13 fills columns 6 and 7, written
// 1:6-1:8.
struct ErrorCase {
  const char* input;
  const char* message;
  const char* range;
};

TEST(DateMacro, EveryErrorOnItsTokens) {
  // Input that ends too early is reported on everything that was given, so "2024-" yields 1:1-1:6.
  // Where the error lands also depends on the check that fails: week 53 of 2021 is marked from the
  // W on, while 256, too large for an 8-bit week, is marked on the number alone. When week and
  // weekday are both out of range, as in 2021-W 53-8, the week is reported.
  const ErrorCase cases[] = {
      // The year.
      {"", "unexpected end of input", "1:1-1:1"},
      {"x-01-01", "unexpected token: x", "1:1-1:2"},
      {"2020i32-01-01", "invalid component: year was 2020i32", "1:1-1:8"},
      {"2147483648-01-01", "invalid component: year was 2147483648", "1:1-1:11"},
      {"- -2024-01-01", "unexpected token: -", "1:3-1:4"},
      {"10000-01-01", "invalid component: year was 10000", "1:1-1:6"},
      {"+10000-01-01", "invalid component: year was 10000", "1:1-1:7"},
      {"-10000-01-01", "invalid component: year was -10000", "1:1-1:7"},
      {"- 10000-01-01", "invalid component: year was -10000", "1:1-1:8"},
      {"-1_0000-01-01", "invalid component: year was -10000", "1:1-1:8"},
      // The `-` after it.
      {"2024", "unexpected end of input", "1:1-1:5"},
      {"2024 01", "unexpected token: 01", "1:6-1:8"},
      {"2024/01/01", "unexpected token: /", "1:5-1:6"},
      // The week form.
      {"2021-W 53-1", "invalid component: week was 53", "1:6-1:10"},
      {"2021-W 00-1", "invalid component: week was 0", "1:6-1:10"},
      {"2024-W\n53-1", "invalid component: week was 53", "1:6-2:3"},
      {"2024-W 01-8", "invalid component: day was 8", "1:11-1:12"},
      {"2024-W 01-0", "invalid component: day was 0", "1:11-1:12"},
      {"2021-W 53-8", "invalid component: week was 53", "1:6-1:10"},
      {"2024-W 256-1", "invalid component: week was 256", "1:8-1:11"},
      {"2024-W 1-256", "invalid component: day was 256", "1:10-1:13"},
      {"2024-W", "unexpected end of input", "1:1-1:7"},
      {"2024-W 01", "unexpected end of input", "1:1-1:10"},
      {"2024-W 01-", "unexpected end of input", "1:1-1:11"},
      {"2024-W 01 1", "unexpected token: 1", "1:11-1:12"},
      {"2024-W x-1", "unexpected token: x", "1:8-1:9"},
      // A week date of 9999 that falls into 10000, from the `W` to the weekday.
      {"9999-W 52-6", "invalid component: year was 10000", "1:6-1:12"},
      {"9999-W 52-7", "invalid component: year was 10000", "1:6-1:12"},
      // `W` glued to the week, or in lower case, is no week marker.
      {"2024-W01-1", "unexpected token: W01", "1:6-1:9"},
      {"2024-w 01-1", "unexpected token: w", "1:6-1:7"},
      // Month or ordinal.
      {"2024-", "unexpected end of input", "1:1-1:6"},
      {"2024-65536", "invalid component: month or ordinal was 65536", "1:6-1:11"},
      {"2024-(01)-01", "unexpected token: (01)", "1:6-1:10"},
      {"2024-'a'", "invalid component: month or ordinal was 'a'", "1:6-1:9"},
      // Calendar dates.
      {"2024-13-01", "invalid component: month was 13", "1:6-1:8"},
      {"2024-00-10", "invalid component: month was 0", "1:6-1:8"},
      {"2024-0_0-10", "invalid component: month was 0", "1:6-1:9"},
      {"2024-13-300", "invalid component: day was 300", "1:9-1:12"},
      {"2024-13-", "unexpected end of input", "1:1-1:9"},
      {"2024-01-01x", "invalid component: day was 01x", "1:9-1:12"},
      {"2023-02-29", "invalid component: day was 29", "1:9-1:11"},
      {"1900-02-29", "invalid component: day was 29", "1:9-1:11"},
      {"2024-04-31", "invalid component: day was 31", "1:9-1:11"},
      {"2024-01-00", "invalid component: day was 0", "1:9-1:11"},
      {"2024-01-0_32", "invalid component: day was 32", "1:9-1:13"},
      {"2024-366-01", "invalid component: month was 366", "1:6-1:9"},
      // Ordinal dates.
      {"2023-366", "invalid component: ordinal was 366", "1:6-1:9"},
      {"2024-367", "invalid component: ordinal was 367", "1:6-1:9"},
      {"2024-0", "invalid component: ordinal was 0", "1:6-1:7"},
      {"2024-000", "invalid component: ordinal was 0", "1:6-1:9"},
      // On a later line.
      {"2024-\n  13-01", "invalid component: month was 13", "2:3-2:5"},
  };
  for (const ErrorCase& c : cases) {
    const auto expansion = kairon_text_host::expand(Macro::Date, c.input);
    // The range is dereferenced below, so an input that expands without an error has to stop the
    // test here.
    ASSERT_TRUE(expansion.is_error()) << c.input << " gave " << expansion.text;
    EXPECT_EQ(expansion.text, c.message) << c.input;
    EXPECT_EQ(range_text(*expansion.error_range), c.range) << c.input;
  }
}

TEST(DateMacro, RangeTestsComeAfterAllTokensAreRead) {
  // A bad token later in the form is reported before a bad value earlier.
  const ErrorCase cases[] = {
      {"2021-W 53-x", "unexpected token: x", "1:11-1:12"},
      {"2024-13-x", "unexpected token: x", "1:9-1:10"},
      {"2024-00-", "unexpected end of input", "1:1-1:9"},
  };
  for (const ErrorCase& c : cases) {
    const auto expansion = kairon_text_host::expand(Macro::Date, c.input);
    ASSERT_TRUE(expansion.is_error()) << c.input;
    EXPECT_EQ(expansion.text, c.message) << c.input;
    EXPECT_EQ(range_text(*expansion.error_range), c.range) << c.input;
  }
}

// Another macro can hand in number tokens whose own text is negative.
TEST(DateMacro, NegativeYearTokens) {
  // The year gets a different handle from the sign before it, so that the span check below can
  // tell the two tokens apart.
  const Span year_span = Span::from_handle(Span::kFirstInputHandle + 1);
  // The stream is put together by hand because lexing -44 from text gives a minus and a separate
  // 44. Here the year is a single literal containing its sign, with an optional minus in front;
  // the rest of the date is lexed as usual and starts with its separator.
  auto input = [&](bool minus, const char* year, const char* rest) {
    TokenStream stream;
    if (minus) stream.push(Punct('-', Spacing::Alone, Span::from_handle(Span::kFirstInputHandle)));
    stream.push(Literal::from_source(year, year_span));
    stream.extend(lex_ok(rest));
    return PeekableTokens(std::move(stream));
  };

  PeekableTokens negative = input(false, "-44", "-03-15");
  auto date = kairon_macros::date::parse(negative);
  ASSERT_TRUE(date) << date.error().to_string();
  // The year -44 is a leap year, so 15 March is 31 + 29 + 15 = 75.
  EXPECT_EQ(*date, (Date{-44, 75}));

  // The sign turns a negative number positive.
  PeekableTokens twice = input(true, "-2024", "-01-01");
  date = kairon_macros::date::parse(twice);
  ASSERT_TRUE(date) << date.error().to_string();
  EXPECT_EQ(*date, (Date{2024, 1}));

  // The most negative 32-bit year is out of range, signed or not; and
  // negating it must not overflow.
  for (bool minus : {false, true}) {
    // Negating -2147483648 would give 2147483648, one more than a 32-bit signed integer can hold.
    PeekableTokens extreme = input(minus, "-2147483648", "-01-01");
    date = kairon_macros::date::parse(extreme);
    ASSERT_FALSE(date) << "minus: " << minus;
    EXPECT_EQ(date.error().kind(), Error::Kind::ComponentInvalid);
    EXPECT_EQ(date.error().name(), "year");
    // The error ends on the year literal in both rounds, with or without a sign before it.
    EXPECT_EQ(date.error().span_end(), year_span);
    if (!minus) {
      EXPECT_EQ(date.error().value(), "-2147483648");
    }
  }
}

}  // namespace
