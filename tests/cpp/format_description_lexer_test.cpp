//===- format_description_lexer_test.cpp - Format description tokens ------===//
//
// The lexer in both versions: each case is a description and the tokens it
// gives, written one per entry with its bytes and byte range, so that a
// wrong cut, a wrong kind, a wrong escape or an off-by-one range all show.
// Then the one-token look-ahead of `Lexed` and the nesting limit.
//
//===----------------------------------------------------------------------===//
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core_extra/format_description/pipeline_results.hpp"
#include "format_description/base.hpp"
#include "format_description/lexer.hpp"
#include "host/token.hpp"
#include "test_support.hpp"

namespace {

namespace fd = kairon_macros::format_description;
using fd::FormatDescriptionVersion;
using fd::lexer::BracketKind;
using fd::lexer::ComponentKind;
using fd::lexer::LexResult;
using fd::lexer::Token;
using namespace kairon_macros::test_support;

const kairon_macros::Span kLiteralSpan = kairon_macros::Span::from_handle(9);

std::string range(const fd::ByteRange& span) {
  return std::to_string(span.start.byte) + "-" + std::to_string(span.end.byte);
}

// One result as text: `L(bytes)@a-b` literal, `W(...)` / `P(...)` component
// parts, `[@n` / `]@n` brackets, `E(message)@a-b` an error and the bytes it
// concerns, `END` the end of the input.
std::string describe(const LexResult& result) {
  if (!result)
    return "E(" + std::string(result.error().message()) + ")@" + range(result.error().span());
  const Token& token = result.value();
  if (token.is_end()) return "END";
  if (const auto* literal = token.as_literal()) {
    return "L(" + std::string(literal->value.value) + ")@" + range(literal->value.span);
  }
  if (const auto* bracket = token.as_bracket()) {
    return (bracket->kind == BracketKind::Opening ? "[@" : "]@") +
           std::to_string(bracket->location.byte);
  }
  const auto& part = *token.as_component_part();
  return (part.kind == ComponentKind::Whitespace ? "W(" : "P(") + std::string(part.value.value) +
         ")@" + range(part.value.span);
}

// Whether `result` is the end of the input.
bool at_end(const LexResult& result) { return result.has_value() && result.value().is_end(); }

template <FormatDescriptionVersion V>
std::vector<std::string> lex_all(std::string_view bytes) {
  auto lexed = fd::lexer::lex(V, bytes, kLiteralSpan);
  std::vector<std::string> out;
  for (LexResult result = lexed.next(); !at_end(result); result = lexed.next()) {
    if (result.has_value()) {
      // Every location of one run carries the literal's host span.
      const Token& token = result.value();
      if (const auto* literal = token.as_literal()) {
        EXPECT_EQ(literal->value.span.start.proc_span, kLiteralSpan);
        EXPECT_EQ(literal->value.span.end.proc_span, kLiteralSpan);
      }
    } else {
      EXPECT_EQ(result.error().proc_span(), kLiteralSpan);
    }
    out.push_back(describe(result));
  }
  return out;
}

struct LexCase {
  std::string input;
  std::vector<std::string> tokens;
};

void PrintTo(const LexCase& c, std::ostream* os) { *os << '"' << printable(c.input) << '"'; }

// Rules that both versions share.
const std::vector<LexCase> kCommonCases = {
    {"", {}},
    {"abc", {"L(abc)@0-2"}},
    {"a]b", {"L(a]b)@0-2"}},
    {"]", {"L(])@0-0"}},
    {"[year]", {"[@0", "P(year)@1-4", "]@5"}},
    {"[ year  repr:full ]",
     {"[@0", "W( )@1-1", "P(year)@2-5", "W(  )@6-7", "P(repr:full)@8-16", "W( )@17-17", "]@18"}},
    {"a[b]c", {"L(a)@0-0", "[@1", "P(b)@2-2", "]@3", "L(c)@4-4"}},
    // Tab, line feed, form feed and carriage return separate like a space.
    {"[a\tb\nc\fd\re]",
     {"[@0", "P(a)@1-1", "W(\t)@2-2", "P(b)@3-3", "W(\n)@4-4", "P(c)@5-5", "W(\f)@6-6", "P(d)@7-7",
      "W(\r)@8-8", "P(e)@9-9", "]@10"}},
    // A vertical tab does not, nor does a non-ASCII byte.
    {"[a\vb\xC2\xA0"
     "c]",
     {"[@0",
      "P(a\vb\xC2\xA0"
      "c)@1-6",
      "]@7"}},
    {"[a]]", {"[@0", "P(a)@1-1", "]@2", "L(])@3-3"}},
    {"x[", {"L(x)@0-0", "[@1"}},
    // A closing bracket inside brackets ends a part.
    {"[a b]", {"[@0", "P(a)@1-1", "W( )@2-2", "P(b)@3-3", "]@4"}},
};

class LexerCommon : public ::testing::TestWithParam<LexCase> {};

TEST_P(LexerCommon, BothVersionsGiveTheseTokens) {
  EXPECT_EQ(lex_all<V1>(GetParam().input), GetParam().tokens);
  EXPECT_EQ(lex_all<V2>(GetParam().input), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(Tokens, LexerCommon, ::testing::ValuesIn(kCommonCases));

const std::vector<LexCase> kVersion1Cases = {
    // A backslash is ordinary text outside brackets.
    {"a\\b", {"L(a\\b)@0-2"}},
    {"\\", {"L(\\)@0-0"}},
    // The pair gives two opening brackets and leaves the depth at 0.
    {"[[year]", {"[@0", "[@1", "L(year])@2-6"}},
    {"a[[b", {"L(a)@0-0", "[@1", "[@2", "L(b)@3-3"}},
    // Three brackets: a pair, then one that opens.
    {"[[[x]", {"[@0", "[@1", "[@2", "P(x)@3-3", "]@4"}},
    // The pair is recognised inside brackets too, without changing depth.
    {"[optional [[year]]]",
     {"[@0", "P(optional)@1-8", "W( )@9-9", "[@10", "[@11", "P(year)@12-15", "]@16",
      "L(]])@17-18"}},
    // Inside brackets a backslash ends a part and starts the next one.
    {"[a\\b]", {"[@0", "P(a)@1-1", "P(\\b)@2-3", "]@4"}},
    {"[a \\ b]", {"[@0", "P(a)@1-1", "W( )@2-2", "P(\\)@3-3", "W( )@4-4", "P(b)@5-5", "]@6"}},
};

class LexerVersion1 : public ::testing::TestWithParam<LexCase> {};

TEST_P(LexerVersion1, GivesTheseTokens) {
  EXPECT_EQ(lex_all<V1>(GetParam().input), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(Tokens, LexerVersion1, ::testing::ValuesIn(kVersion1Cases));

const std::vector<LexCase> kVersion2Cases = {
    {"[[year]]", {"[@0", "[@1", "P(year)@2-5", "]@6", "]@7"}},
    // One escaped byte; the range covers the backslash.
    {"\\\\", {"L(\\)@0-1"}},
    {"\\[", {"L([)@0-1"}},
    {"\\]", {"L(])@0-1"}},
    // The escape is always its own token.
    {"a\\[b", {"L(a)@0-0", "L([)@1-2", "L(b)@3-3"}},
    // Inside brackets it is a non-whitespace part, never whitespace.
    {"[\\[]", {"[@0", "P([)@1-2", "]@3"}},
    {"[a\\]b]", {"[@0", "P(a)@1-1", "P(])@2-3", "P(b)@4-4", "]@5"}},
    // An escaped bracket does not change the depth.
    {"\\[a]", {"L([)@0-1", "L(a])@2-3"}},
    {"[a\\[ b]", {"[@0", "P(a)@1-1", "P([)@2-3", "W( )@4-4", "P(b)@5-5", "]@6"}},
    // Bad escapes stand in the stream; nothing follows them.
    {"\\", {"E(unexpected end of input)@0-0"}},
    {"a\\", {"L(a)@0-0", "E(unexpected end of input)@1-1"}},
    {"a\\b", {"L(a)@0-0", "E(invalid escape sequence)@2-2"}},
    {"[x\\n]", {"[@0", "P(x)@1-1", "E(invalid escape sequence)@3-3"}},
    {"\\x[year]", {"E(invalid escape sequence)@1-1"}},
};

class LexerVersion2 : public ::testing::TestWithParam<LexCase> {};

TEST_P(LexerVersion2, GivesTheseTokens) {
  EXPECT_EQ(lex_all<V2>(GetParam().input), GetParam().tokens);
}

INSTANTIATE_TEST_SUITE_P(Tokens, LexerVersion2, ::testing::ValuesIn(kVersion2Cases));

TEST(LexerLocations, CountBytesOfTheDecodedString) {
  // U+00E9 is two bytes, so the bracket after it is at byte 2, not 1.
  EXPECT_EQ(lex_all<V2>("\xC3\xA9[x]"),
            (std::vector<std::string>{"L(\xC3\xA9)@0-1", "[@2", "P(x)@3-3", "]@4"}));
}

TEST(LexerLocations, RangeOperations) {
  const fd::Location start{10, kLiteralSpan};
  const fd::ByteRange span = start.to(fd::Location{20, kLiteralSpan});
  EXPECT_EQ(span.shrink_to_before(3).start.byte, 10u);
  EXPECT_EQ(span.shrink_to_before(3).end.byte, 12u);
  EXPECT_EQ(span.shrink_to_after(3).start.byte, 14u);
  EXPECT_EQ(span.shrink_to_after(3).end.byte, 20u);
  EXPECT_EQ(span.shrink_to_start(), start.to(start));
  EXPECT_EQ(span.shrink_to_end().start.byte, 20u);
  EXPECT_EQ(start.offset(4).byte, 14u);
  EXPECT_EQ(start.offset(4).proc_span, kLiteralSpan);
}

TEST(LexerErrors, BecomeAMessageOnTheWholeLiteral) {
  const fd::DescriptionError error = fd::Location{5, kLiteralSpan}.error("invalid escape sequence");
  const kairon_macros::Error macro_error = fd::into_macro_error(error);
  EXPECT_EQ(macro_error.kind(), kairon_macros::Error::Kind::Message);
  EXPECT_EQ(macro_error.to_string(), "invalid escape sequence");
  EXPECT_EQ(macro_error.span_start(), kLiteralSpan);
  EXPECT_EQ(macro_error.span_end(), kLiteralSpan);
}

TEST(Lexed, ConditionalOperationsTakeOnlyTheirKind) {
  auto lexed = fd::lexer::lex(V2, "[ a]", kLiteralSpan);
  EXPECT_FALSE(lexed.next_if_closing_bracket());
  EXPECT_FALSE(lexed.next_if_whitespace());
  EXPECT_FALSE(lexed.peek_closing_bracket());
  EXPECT_EQ(lexed.peek_opening_bracket(), (fd::Location{0, kLiteralSpan}));
  ASSERT_EQ(lexed.next_if_opening_bracket(), (fd::Location{0, kLiteralSpan}));

  EXPECT_FALSE(lexed.next_if_not_whitespace());
  const auto whitespace = lexed.next_if_whitespace();
  ASSERT_TRUE(whitespace);
  EXPECT_EQ(whitespace->value, " ");

  EXPECT_FALSE(lexed.next_if_whitespace());
  const auto part = lexed.next_if_not_whitespace();
  ASSERT_TRUE(part);
  EXPECT_EQ(part->value, "a");

  // Peeking leaves the bracket for the next taker.
  EXPECT_EQ(lexed.peek_closing_bracket(), (fd::Location{3, kLiteralSpan}));
  EXPECT_EQ(lexed.peek_closing_bracket(), (fd::Location{3, kLiteralSpan}));
  EXPECT_FALSE(lexed.peek_opening_bracket());
  EXPECT_FALSE(lexed.next_if_opening_bracket());
  EXPECT_EQ(lexed.next_if_closing_bracket(), (fd::Location{3, kLiteralSpan}));

  EXPECT_TRUE(at_end(lexed.peek()));
  EXPECT_TRUE(at_end(lexed.next()));
  // The end stays the end.
  EXPECT_TRUE(at_end(lexed.next()));
}

TEST(Lexed, AnErrorMatchesNoConditionalOperationAndStaysUntilTaken) {
  auto lexed = fd::lexer::lex(V2, "[\\x", kLiteralSpan);
  ASSERT_TRUE(lexed.next_if_opening_bracket());
  EXPECT_FALSE(lexed.next_if_whitespace());
  EXPECT_FALSE(lexed.next_if_not_whitespace());
  EXPECT_FALSE(lexed.next_if_opening_bracket());
  EXPECT_FALSE(lexed.next_if_closing_bracket());
  EXPECT_FALSE(lexed.peek_closing_bracket());
  EXPECT_FALSE(lexed.peek_opening_bracket());
  const LexResult& peeked = lexed.peek();
  ASSERT_FALSE(peeked.has_value());
  EXPECT_EQ(peeked.error().message(), "invalid escape sequence");
  const LexResult taken = lexed.next();
  EXPECT_FALSE(taken.has_value());
  EXPECT_TRUE(at_end(lexed.next()));
}

TEST(Lexed, PeekThenNextGivesTheSameToken) {
  auto lexed = fd::lexer::lex(V1, "ab[[", kLiteralSpan);
  EXPECT_EQ(describe(lexed.peek()), "L(ab)@0-1");
  EXPECT_EQ(describe(lexed.next()), "L(ab)@0-1");
  EXPECT_EQ(lexed.next_if_opening_bracket(), (fd::Location{2, kLiteralSpan}));
  EXPECT_EQ(lexed.next_if_opening_bracket(), (fd::Location{3, kLiteralSpan}));
  EXPECT_TRUE(at_end(lexed.next()));
}

TEST(LexerDepth, At255OpenBracketsTheTextIsStillInsideBrackets) {
  const std::string input = std::string(255, '[') + "a b";
  const auto tokens = lex_all<V2>(input);
  ASSERT_EQ(tokens.size(), 258u);
  EXPECT_EQ(tokens[254], "[@254");
  EXPECT_EQ(tokens[255], "P(a)@255-255");
  EXPECT_EQ(tokens[256], "W( )@256-256");
  EXPECT_EQ(tokens[257], "P(b)@257-257");
}

TEST(LexerDepth, The256thOpenBracketIsOneErrorAndEndsTheStream) {
  // Each input and the index of its 256th unclosed bracket.
  const std::pair<std::string, std::uint32_t> cases[] = {
      {std::string(256, '[') + "a]", 255},
      {std::string(255, '[') + "]" + "[[" + "a", 257},
  };
  for (const auto& [input, bracket] : cases) {
    SCOPED_TRACE(input.size());
    auto lexed = fd::lexer::lex(V2, input, kLiteralSpan);
    std::vector<std::string> tokens;
    for (LexResult result = lexed.next(); !at_end(result); result = lexed.next()) {
      tokens.push_back(describe(result));
    }
    ASSERT_FALSE(tokens.empty());
    const std::string at = std::to_string(bracket);
    EXPECT_EQ(tokens.back(),
              "E(too deeply nested: more than 255 unclosed opening brackets)@" + at + "-" + at);
    ASSERT_TRUE(lexed.depth_error());
    EXPECT_EQ(lexed.depth_error()->message(),
              "too deeply nested: more than 255 unclosed opening brackets");
    EXPECT_EQ(lexed.depth_error()->span(),
              (fd::Location{bracket, kLiteralSpan}.to(fd::Location{bracket, kLiteralSpan})));
  }
}

TEST(LexerDepth, ClosedBracketsDoNotCount) {
  std::string input;
  for (int i = 0; i < 1000; ++i) input += "[a]";
  const auto tokens = lex_all<V2>(input);
  EXPECT_EQ(tokens.size(), 3000u);
  EXPECT_EQ(tokens.back(), "]@2999");
}

TEST(LexerDepth, Version1PairsDoNotCount) {
  // 300 escaped pairs at depth 0, then one bracket that opens.
  const std::string input = std::string(600, '[') + "[x]";
  const auto tokens = lex_all<V1>(input);
  ASSERT_EQ(tokens.size(), 603u);
  EXPECT_EQ(tokens[601], "P(x)@601-601");
  EXPECT_EQ(tokens[602], "]@602");
}

}  // namespace
