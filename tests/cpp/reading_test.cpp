//===- reading_test.cpp - The token readers -------------------------------===//
//
// `consume_number` for every number type it is used with (underscores,
// signs, ranges, suffixes and other literal kinds), `consume_punct` with
// its probe `next_if_punct`, the probe `next_if_any_ident`, and
// `get_string_literal`: what each returns, which error, on which span, and
// what stays consumed afterwards.
//
//===----------------------------------------------------------------------===//
#include "reading.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "core_extra/error_tokens.hpp"
#include "core_extra/host/token_builders.hpp"
#include "core_extra/host/token_trees.hpp"
#include "test_support.hpp"

namespace {

using namespace kairon_macros::test_support;
using kairon_macros::reading::consume_number;
using kairon_macros::reading::consume_punct;
using kairon_macros::reading::get_string_literal;
using kairon_macros::reading::next_if_any_ident;
using kairon_macros::reading::next_if_punct;

// Every literal that literal_input builds carries this one span, so expect_numbers can compare the
// spans of results and errors with a value fixed here instead of one a lexer assigned.
const Span kLiteralSpan = Span::from_handle(Span::kFirstInputHandle + 9);

// One literal with exactly `text`, as the host (or another macro) hands it.
PeekableTokens literal_input(std::string_view text) {
  // The text becomes one literal without passing through lex_ok, so a reader can be given signed,
  // empty or malformed texts as a single tree. Lexed, `-1` would start with a separate `-` mark,
  // as the consume_punct cases below show.
  return PeekableTokens(stream_of(Literal::from_source(std::string(text), kLiteralSpan)));
}

template <class N>
struct NumberCase {
  const char* text;
  std::optional<N> value;  // nothing: the literal is rejected
};

// Callers name N explicitly, because it cannot be deduced from the nested braces of the table. An
// ASSERT that fails returns from this helper, so the rows after it are not run.
template <class N>
void expect_numbers(kairon_macros::StaticText name, std::initializer_list<NumberCase<N>> cases) {
  for (const NumberCase<N>& c : cases) {
    PeekableTokens tokens = literal_input(c.text);
    auto result = consume_number<N>(name, tokens);
    // Checked before the outcome is looked at, because it holds for both: a rejected literal is
    // taken from the sequence just as an accepted one is.
    EXPECT_EQ(tokens.peek(), nullptr) << "the literal is consumed: " << c.text;
    if (c.value) {
      // The streamed message is evaluated when the assertion fails, so error() is read just when
      // the result holds an error.
      ASSERT_TRUE(result) << c.text << ": " << result.error().to_string();
      EXPECT_EQ(result->span, kLiteralSpan) << c.text;
      EXPECT_EQ(result->value, *c.value) << c.text;
    } else {
      // The unary plus promotes an 8-bit value to int. Without it the message would print a
      // std::uint8_t or std::int8_t as a character rather than as a number.
      ASSERT_FALSE(result) << c.text << " parsed as " << +result->value;
      const Error& error = result.error();
      EXPECT_EQ(error.kind(), Error::Kind::ComponentInvalid) << c.text;
      EXPECT_EQ(error.name(), name) << c.text;
      // The error keeps the whole literal, with its underscores, sign and suffix: `12u8` is
      // reported as `12u8`, not as `12`.
      EXPECT_EQ(error.value(), c.text);
      EXPECT_EQ(error.span_start(), kLiteralSpan) << c.text;
      EXPECT_EQ(error.span_end(), kLiteralSpan) << c.text;
    }
  }
}

// Underscores may stand anywhere and are ignored, but a digit must remain: `_1_` is 1 while `_` is
// rejected. Leading zeros do not change the base, so `007` is 7. A plus is accepted, yet a minus
// is refused even on zero. The range ends at 255, and the twenty nines would overflow 64 bits as
// well, so a reader that wrapped while adding up digits could be caught here.
TEST(ConsumeNumber, UnsignedEightBit) {
  expect_numbers<std::uint8_t>("day", {
                                          {"0", 0},
                                          {"255", 255},
                                          {"007", 7},
                                          {"1_5", 15},
                                          {"_1_", 1},
                                          {"+5", 5},
                                          {"256", std::nullopt},
                                          {"12u8", std::nullopt},
                                          {"-0", std::nullopt},
                                          {"-5", std::nullopt},
                                          {"0x10", std::nullopt},
                                          {"0b1", std::nullopt},
                                          {"1.0", std::nullopt},
                                          {"1e1", std::nullopt},
                                          {"99999999999999999999", std::nullopt},
                                          {"'a'", std::nullopt},
                                          {"\"12\"", std::nullopt},
                                          {"_", std::nullopt},
                                          {"+", std::nullopt},
                                          {"", std::nullopt},
                                      });
}

// `366u16` is refused for its suffix alone: the value would fit and the suffix even names the type
// being read. The component name may be a phrase with spaces, which the error has to give back
// unchanged.
TEST(ConsumeNumber, UnsignedSixteenBit) {
  expect_numbers<std::uint16_t>("month or ordinal", {
                                                        {"1_000", 1000},
                                                        {"1__2_", 12},
                                                        {"65535", 65535},
                                                        {"65536", std::nullopt},
                                                        {"366u16", std::nullopt},
                                                    });
}

// The range is lopsided: `-128` is valid and `128` is not, so reading the digits as a positive
// std::int8_t and negating afterwards would lose the lowest value. `-0` is accepted here, unlike
// for the unsigned types. One leading sign is allowed, and `200`, which fits in eight unsigned
// bits, must be rejected rather than wrap to -56.
TEST(ConsumeNumber, SignedEightBit) {
  expect_numbers<std::int8_t>("hour", {
                                          {"127", 127},
                                          {"-128", -128},
                                          {"+1_0", 10},
                                          {"-0", 0},
                                          {"128", std::nullopt},
                                          {"-129", std::nullopt},
                                          {"--1", std::nullopt},
                                          {"+-1", std::nullopt},
                                          {"1-", std::nullopt},
                                          {"200", std::nullopt},
                                      });
}

TEST(ConsumeNumber, SignedThirtyTwoBit) {
  // The lowest value is written as `-2147483647 - 1` because 2147483648 does not fit a 32-bit int,
  // so a minus in front of it would apply to a constant of a wider type.
  expect_numbers<std::int32_t>("year", {
                                           {"2024", 2024},
                                           {"-2147483648", -2147483647 - 1},
                                           {"2147483647", 2147483647},
                                           {"00_002_024", 2024},
                                           {"2147483648", std::nullopt},
                                           {"-2147483649", std::nullopt},
                                           {"2020i32", std::nullopt},
                                           {"b'1'", std::nullopt},
                                       });
}

// Values are compared exactly, not within a tolerance, so the reader has to round to the same
// double as the compiler does for the constant beside the text. A digit is needed on at least one
// side of the point: `1.` and `.5` pass, `.` does not.
TEST(ConsumeNumber, Double) {
  // Too large a number is not an error for double, unlike for the integer types: `1e400` gives
  // infinity, while the word `inf` is rejected.
  const double inf = std::numeric_limits<double>::infinity();
  expect_numbers<double>("second", {
                                       {"45.5", 45.5},
                                       {"4_5.5e0", 45.5},
                                       {"45", 45.0},
                                       {"1.", 1.0},
                                       {".5", 0.5},
                                       {"1e3", 1000.0},
                                       {"1E-2", 0.01},
                                       {"2.5e+1", 25.0},
                                       {"0.1", 0.1},
                                       {"59.999_999_999_6", 59.9999999996},
                                       {"1e400", inf},
                                       {"45.5f64", std::nullopt},
                                       {"1f32", std::nullopt},
                                       {".", std::nullopt},
                                       {"1e", std::nullopt},
                                       {"e5", std::nullopt},
                                       {"1.5.5", std::nullopt},
                                       {"0x1p3", std::nullopt},
                                       {"inf", std::nullopt},
                                       {"nan", std::nullopt},
                                       {"\"1.5\"", std::nullopt},
                                   });
}

TEST(ConsumeNumber, NonLiteralsAndTheEndOfInput) {
  // A tree that is not a literal is reported and stays consumed.
  for (const char* text : {"W 1", "- 1", "(1) 1"}) {
    // Each input ends in a `1` that would itself be a valid number. Finding it next shows that the
    // reader took exactly one tree and did not go on to a later literal; `(1)` counts as one tree,
    // and the number inside it is not used.
    PeekableTokens tokens(lex_ok(text));
    // Taken before the call, since the reader consumes this tree and peek() then gives the one
    // after it.
    const Span first = tokens.peek()->span();
    auto result = consume_number<std::uint8_t>("week", tokens);
    ASSERT_FALSE(result) << text;
    EXPECT_EQ(result.error().kind(), Error::Kind::TokenUnexpected) << text;
    EXPECT_EQ(result.error().span_start(), first) << text;
    ASSERT_NE(tokens.peek(), nullptr);
    EXPECT_EQ(tokens.peek()->text(), "1") << text;
  }
  // The braces matter: with parentheses around `TokenStream()` this line would declare a function
  // instead of an empty sequence.
  PeekableTokens empty{TokenStream()};
  auto result = consume_number<std::int32_t>("year", empty);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind(), Error::Kind::InputEnded);
}

// `2020i32` is lexed as one literal, suffix included, and the message quotes it whole.
// expect_numbers checks the parts of such an error; this checks the sentence built from them.
TEST(ConsumeNumber, RejectedLiteralTextIsAsWritten) {
  PeekableTokens tokens(lex_ok("2020i32"));
  auto result = consume_number<std::int32_t>("year", tokens);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().to_string(), "invalid component: year was 2020i32");
}

// The first tree of `input` alone decides whether `ch` is accepted; what follows it is there to
// show how much was consumed.
struct PunctCase {
  const char* input;
  char ch;
  bool accepted;
};

// `::` and `: :` both give up their first colon, so a joint mark is treated like one standing
// alone. A `-` inside a group or a character literal does not count, because the tree itself must
// be the mark.
TEST(ConsumePunct, MatchesTheCharacterWhateverItsSpacing) {
  const PunctCase cases[] = {
      {":", ':', true},  {":: x", ':', true}, {": :", ':', true},  {"-1", '-', true},
      {"+", '+', true},  {",", ',', true},    {"-", '+', false},   {"x", '-', false},
      {"1", '-', false}, {"(-)", '-', false}, {"'-'", '-', false}, {"::", '-', false},
  };
  for (const PunctCase& c : cases) {
    PeekableTokens tokens(lex_ok(c.input));
    // A copy, because the reader below may consume the tree, and its text and span are still
    // needed for the checks afterwards.
    const kairon_macros::TokenTree first = *tokens.peek();
    // The probe agrees with the reader, and a miss takes nothing.
    PeekableTokens probed(lex_ok(c.input));
    const std::optional<Span> probe = next_if_punct(c.ch, probed);
    EXPECT_EQ(probe.has_value(), c.accepted) << c.input;
    if (probe) {
      // The two sequences come from separate calls of lex_ok, so this comparison relies on equal
      // text being given equal spans each time.
      EXPECT_EQ(*probe, first.span()) << c.input;
    } else {
      EXPECT_EQ(probed.peek()->span(), first.span()) << c.input;
    }

    auto result = consume_punct(c.ch, tokens);
    if (c.accepted) {
      ASSERT_TRUE(result) << c.input;
      EXPECT_EQ(*result, first.span()) << c.input;
      // Only the one mark is consumed.
      const TokenStream all = lex_ok(c.input);
      // For `::` there are two trees and the second colon must be next; for `:` there is one and
      // the sequence must be at its end.
      if (all.size() > 1) {
        ASSERT_NE(tokens.peek(), nullptr) << c.input;
        EXPECT_EQ(tokens.peek()->span(), trees(all)[1].span()) << c.input;
      } else {
        EXPECT_EQ(tokens.peek(), nullptr) << c.input;
      }
    } else {
      // A mismatch leaves the tree in place, whereas consume_number keeps a wrong tree consumed. A
      // caller may try another reading after this error, but not after that one.
      ASSERT_FALSE(result) << c.input;
      EXPECT_EQ(result.error().kind(), Error::Kind::TokenUnexpected) << c.input;
      EXPECT_EQ(result.error().to_string(), "unexpected token: " + std::string(first.text()));
      EXPECT_EQ(result.error().span_start(), first.span()) << c.input;
      // The tree stays in the sequence.
      ASSERT_NE(tokens.peek(), nullptr) << c.input;
      EXPECT_EQ(tokens.peek()->span(), first.span()) << c.input;
    }
  }
  PeekableTokens empty{TokenStream()};
  // At the end of input the probe just returns nothing, while consume_punct reports InputEnded, a
  // kind separate from the one for a wrong tree.
  EXPECT_FALSE(next_if_punct(':', empty));
  auto result = consume_punct(':', empty);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind(), Error::Kind::InputEnded);
}

struct IdentCase {
  const char* input;
  bool accepted;
};

// The whole text must equal a listed entry, case included: with `utc` and `UTC` listed, `Utc` and
// `utc_` fail. The raw identifier `r#utc` does not match `utc` either.
TEST(NextIfAnyIdent, AcceptsOnlyListedTextsExactly) {
  const IdentCase cases[] = {
      {"utc", true},    {"UTC 1", true},    {"Utc", false},   {"uTC", false}, {"utc_", false},
      {"r#utc", false}, {"\"utc\"", false}, {"(utc)", false}, {"+", false},   {"1", false},
  };
  for (const IdentCase& c : cases) {
    // This sequence is never advanced; it supplies the first tree that the probed one is measured
    // against.
    PeekableTokens tokens(lex_ok(c.input));
    const kairon_macros::TokenTree first = *tokens.peek();
    PeekableTokens probed(lex_ok(c.input));
    const std::optional<Span> probe = next_if_any_ident({"utc", "UTC"}, probed);
    EXPECT_EQ(probe.has_value(), c.accepted) << c.input;
    if (probe) {
      EXPECT_EQ(*probe, first.span()) << c.input;
    } else {
      EXPECT_EQ(probed.peek()->span(), first.span()) << c.input;
    }
    if (probe) {
      // After a hit either nothing is left, as for `utc`, or another tree is next, as for `UTC 1`.
      // The null test has to come first, since the second half dereferences peek().
      EXPECT_TRUE(probed.peek() == nullptr || probed.peek()->span() != first.span()) << c.input;
    }
  }
  // A one-entry list, as `date!` uses it.
  PeekableTokens w(lex_ok("W 1"));
  EXPECT_TRUE(next_if_any_ident({"W"}, w));
  PeekableTokens empty{TokenStream()};
  EXPECT_FALSE(next_if_any_ident({"am", "AM"}, empty));
}

struct StringCase {
  const char* input;
  // The decoded bytes, or the error text.
  const char* expected;
  // Selects how `expected` is read. When true, `error_tree` is not looked at and its 0 is a
  // filler.
  bool ok;
  // Index of the tree the error is placed on; -1 for the mixed-site span.
  int error_tree;
};

// The literal must be the entire input. A wrong or absent first tree gives `expected string
// literal`; a good one followed by more gives `unexpected token` on the second tree, so `"a" x y`
// names `x` and not `y`. Byte strings are accepted, but C strings and characters are not. Raw
// forms keep their escapes: `br"\n"` yields two bytes, a backslash and an `n`.
TEST(GetStringLiteral, ExactlyOneStringLiteral) {
  const StringCase cases[] = {
      {R"("[year]")", "[year]", true, 0},
      {R"(r#"a"b"#)", "a\"b", true, 0},
      {R"(b"\x41\n")", "A\n", true, 0},
      {R"(br"\n")", "\\n", true, 0},
      {R"("")", "", true, 0},
      {R"("a",)", "unexpected token: ,", false, 1},
      {R"("a" "b")", "unexpected token: \"b\"", false, 1},
      {R"("a" x y)", "unexpected token: x", false, 1},
      {"12", "expected string literal", false, 0},
      {"'a'", "expected string literal", false, 0},
      {R"(c"a")", "expected string literal", false, 0},
      {"x", "expected string literal", false, 0},
      {R"(("a"))", "expected string literal", false, 0},
      {",", "expected string literal", false, 0},
      {"", "expected string literal", false, -1},
  };
  for (const StringCase& c : cases) {
    // Kept under a name so that the spans of its trees can still be looked up after the reader has
    // been given the sequence.
    const TokenStream input = lex_ok(c.input);
    auto result = get_string_literal(PeekableTokens(input));
    if (c.ok) {
      ASSERT_TRUE(result) << c.input << ": " << result.error().to_string();
      EXPECT_EQ(result->first, trees(input)[0].span()) << c.input;
      EXPECT_EQ(result->second, c.expected) << c.input;
      continue;
    }
    ASSERT_FALSE(result) << c.input;
    const Error& error = result.error();
    EXPECT_EQ(error.to_string(), c.expected) << c.input;
    // Empty input has no tree to point at, so its row uses -1 and the error falls on the
    // mixed-site span. The index is converted to std::size_t just in the branch where it is not
    // negative.
    const Span place = c.error_tree < 0
                           ? Span::mixed_site()
                           : trees(input)[static_cast<std::size_t>(c.error_tree)].span();
    EXPECT_EQ(error.span_start(), place) << c.input;
    EXPECT_EQ(error.span_end(), place) << c.input;
  }
}

}  // namespace
