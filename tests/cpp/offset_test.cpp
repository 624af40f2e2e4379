//===- offset_test.cpp - offset! ------------------------------------------===//
//
// `utc`/`UTC`, the mandatory sign applied to every field, the range tests on
// the numbers as written with the source range of each error, and the exact
// template with its negative literals.
//
//===----------------------------------------------------------------------===//
#include "offset.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "host/peekable_tokens.hpp"
#include "lib.hpp"
#include "test_support.hpp"
#include "text_host.hpp"

namespace {

using namespace kairon_macros::test_support;
using kairon_macros::offset::Offset;

// Calls the parser directly instead of expanding the macro, so the signed fields can be compared
// as numbers. The sign reaches each field separately: `-5:30` gives -5 and -30, and `-0:01` gives
// 0 and -1, where a sign kept on the hour alone would be lost. Fields left out are 0, and
// underscores inside a number are dropped, so `+1_0:0_5` is 10 and 5.
TEST(OffsetMacro, AppliesTheSignToEveryField) {
  const struct {
    std::string_view input;
    Offset offset;
  } cases[] = {
      {"UTC", {0, 0, 0}},       {"utc", {0, 0, 0}},
      {"+0", {0, 0, 0}},        {"-0", {0, 0, 0}},
      {"-0:00:00", {0, 0, 0}},  {"+1", {1, 0, 0}},
      {"-1", {-1, 0, 0}},       {"-5:30", {-5, -30, 0}},
      {"+05:30", {5, 30, 0}},   {"-0:01", {0, -1, 0}},
      {"-0:00:01", {0, 0, -1}}, {"+23:59:59", {23, 59, 59}},
      {"+25", {25, 0, 0}},      {"-25:59:59", {-25, -59, -59}},
      {"+1_0:0_5", {10, 5, 0}},
  };
  for (const auto& c : cases) {
    auto offset = parse_text(c.input, kairon_macros::offset::parse);
    // Must stop the test here, since the next check dereferences `offset`.
    ASSERT_TRUE(offset) << c.input << ": " << offset.error().to_string();
    EXPECT_EQ(*offset, c.offset) << c.input;
  }
}

// Together with the accepted `-25:59:59` above, these pin the limits: 25 is the last hour, 59 the
// last minute and second. 127 still fits a signed 8-bit number, so it is read as one and fails the
// range test rather than the conversion.
TEST(OffsetMacro, RejectsOutOfRangeFieldsOnTheNumberAlone) {
  const Failure cases[] = {
      // The span and the value leave the sign out.
      {"+26", "invalid component: hour was 26", " ^^"},
      {"-26", "invalid component: hour was 26", " ^^"},
      {"-127", "invalid component: hour was 127", " ^^^"},
      {"+1:60", "invalid component: minute was 60", "   ^^"},
      {"-1:99:00", "invalid component: minute was 99", "   ^^"},
      {"+1:00:60", "invalid component: second was 60", "      ^^"},
      {"-0:00:127", "invalid component: second was 127", "      ^^^"},
      // All fields are read first; the hour is tested first.
      {"+30:99", "invalid component: hour was 30", " ^^"},
      {"+1:60:60", "invalid component: minute was 60", "   ^^"},
  };
  for (const auto& c : cases) expect_failure(Macro::Offset, c);
}

// A number that cannot be read is quoted with its own spelling, so `1_000` keeps its underscore
// and `5i8` its suffix. In `+1:30:00:00` the third field ends the offset, which leaves the last
// colon as the surplus token.
TEST(OffsetMacro, ReportsTokensThatDoNotFit) {
  const Failure cases[] = {
      // Numbers beyond the signed 8-bit range fail as written.
      {"+200", "invalid component: hour was 200", " ^^^"},
      {"-128", "invalid component: hour was 128", " ^^^"},
      {"+1:128", "invalid component: minute was 128", "   ^^^"},
      {"+1:00:1_000", "invalid component: second was 1_000", "      ^^^^^"},
      {"+5i8", "invalid component: hour was 5i8", " ^^^"},
      {"+1:2.5", "invalid component: minute was 2.5", "   ^^^"},
      // The sign is mandatory.
      {"1", "unexpected token: 1", "^"},
      {"5:30", "unexpected token: 5", "^"},
      {"Utc", "unexpected token: Utc", "^^^"},
      {"*1", "unexpected token: *", "^"},
      {"+ -5", "unexpected token: -", "  ^"},
      {"+x", "unexpected token: x", " ^"},
      {"+1:x", "unexpected token: x", "   ^"},
      // What follows a whole offset is left over.
      {"UTC +1", "unexpected token: +", "    ^"},
      {"+1 x", "unexpected token: x", "   ^"},
      {"+1:30 UTC", "unexpected token: UTC", "      ^^^"},
      {"+1:30:00:00", "unexpected token: :", "        ^"},
  };
  for (const auto& c : cases) expect_failure(Macro::Offset, c);
}

// With no tokens at all the sign is what is missing; once a sign is read, the complaint is about
// the ended input. A colon commits the parser to another number: `+1` is a whole offset, but `+1:`
// is not.
TEST(OffsetMacro, ReportsAMissingSignAndAnEndedInputOnTheInvocation) {
  const struct {
    std::string_view input;
    std::string_view message;
  } cases[] = {
      {"", "missing component: sign"},       {"+", "unexpected end of input"},
      {"-", "unexpected end of input"},      {"+1:", "unexpected end of input"},
      {"-1:30:", "unexpected end of input"},
  };
  for (const auto& c : cases) expect_failure_on_invocation(Macro::Offset, c.input, c.message);
}

// Another macro can hand in a number token whose own text is negative; the
// sign token is the only sign an offset has, so such a number is rejected
// rather than let through the upper bounds.
TEST(OffsetMacro, RejectsANumberTokenThatIsItselfNegative) {
  // Differs from the handle `lit` uses by default, so the span checks below can tell the rejected
  // number from the valid ones before it.
  const Span number = Span::from_handle(Span::kFirstInputHandle + 7);
  // Builds the token by hand because source text cannot yield it: `+ -5` lexes to a separate `-`,
  // as the earlier test shows.
  const auto lit = [](std::string text, Span span = Span::from_handle(Span::kFirstInputHandle)) {
    return TokenTree(Literal::from_source(std::move(text), span));
  };
  const auto mark = [](char ch) { return TokenTree(Punct(ch, Spacing::Alone)); };
  // Each number is below its upper limit, so a test of that limit alone would accept it. After a
  // `-` sign, -100 would even turn into 100 hours, and negating -128 gives 128, which a signed
  // 8-bit field cannot hold.
  const struct {
    std::vector<TokenTree> trees;
    std::string_view message;
  } cases[] = {
      {{mark('+'), lit("-5", number)}, "invalid component: hour was -5"},
      {{mark('-'), lit("-100", number)}, "invalid component: hour was -100"},
      {{mark('-'), lit("-128", number)}, "invalid component: hour was -128"},
      {{mark('+'), lit("1"), mark(':'), lit("-30", number)}, "invalid component: minute was -30"},
      {{mark('-'), lit("1"), mark(':'), lit("0"), mark(':'), lit("-1", number)},
       "invalid component: second was -1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.message));
    TokenStream stream;
    for (const TokenTree& tree : c.trees) stream.push(tree);
    PeekableTokens tokens(std::move(stream));
    const auto offset = kairon_macros::offset::parse(tokens);
    // The casts make the fields print as numbers; an 8-bit integer would be streamed as a
    // character.
    ASSERT_FALSE(offset) << "accepted " << int(offset->hours) << ":" << int(offset->minutes);
    EXPECT_EQ(offset.error().kind(), kairon_macros::Error::Kind::ComponentInvalid);
    EXPECT_EQ(offset.error().to_string(), c.message);
    // Start and end are both the number's span, so the error covers that one token and not the
    // sign or the earlier fields.
    EXPECT_EQ(offset.error().span_start(), number);
    EXPECT_EQ(offset.error().span_end(), number);
  }
}

// The minus belongs to the literal: `i8:-5` is one token, not a `-` followed by 5. All three
// arguments are written even when the input stops early, so `-5:30` still passes a 0 for the
// seconds.
TEST(OffsetMacro, WritesNegativeFieldsAsSingleLiterals) {
  const struct {
    std::string_view input;
    std::string_view arguments;
  } cases[] = {
      {"-5:30", "i8:-5 , i8:-30 , i8:0 ,"},
      {"-25:59:59", "i8:-25 , i8:-59 , i8:-59 ,"},
      {"+23:59:59", "i8:23 , i8:59 , i8:59 ,"},
      {"UTC", "i8:0 , i8:0 , i8:0 ,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.input));
    const auto expansion = kairon_text_host::expand(Macro::Offset, c.input);
    ASSERT_FALSE(expansion.is_error()) << expansion.text;
    ASSERT_EQ(expansion.output.size(), 1u);
    // Compared token for token, so a change to the template has to be made here too. The arguments
    // go in between the two fixed halves, each with its own trailing comma.
    std::string expected =
        "{ const OFFSET : :: kairon :: UtcOffset = unsafe { :: kairon :: UtcOffset :: "
        "__from_hms_unchecked ( ";
    expected += c.arguments;
    expected += " ) } ; OFFSET }";
    EXPECT_EQ(dump(expansion.output), expected);
  }
}

}  // namespace
