//===- datetime_test.cpp - datetime! --------------------------------------===//
//
// A date, a time and an optional offset read one after the other; an offset
// begun and left unfinished; the leftover-token error of the parser itself;
// and the two templates with their nested blocks.
//
//===----------------------------------------------------------------------===//
#include "datetime.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "core_extra/host/token_trees.hpp"
#include "host/peekable_tokens.hpp"
#include "lib.hpp"
#include "test_support.hpp"
#include "text_host.hpp"

namespace {

using namespace kairon_macros::test_support;
using kairon_macros::datetime::DateTime;

TEST(DatetimeMacro, ReadsADateATimeAndAnOptionalOffset) {
  // The value lists year and ordinal, then hour, minute, second and nanosecond, then the offset.
  // An offset of zero is not the same as none: UTC and -0 give {0, 0, 0}, a missing offset gives
  // nullopt. The sign applies to each part of an offset, so -5:30 is {-5, -30, 0}, and the
  // fraction .25 is 250'000'000 nanoseconds.
  const struct {
    std::string_view input;
    DateTime value;
  } cases[] = {
      {"2024-01-01 0:00", {{2024, 1}, {0, 0, 0, 0}, std::nullopt}},
      {"2024-01-01 0:00 UTC", {{2024, 1}, {0, 0, 0, 0}, {{0, 0, 0}}}},
      {"2024-01-01 0:00 utc", {{2024, 1}, {0, 0, 0, 0}, {{0, 0, 0}}}},
      {"2024-01-01 12:00 pm +1", {{2024, 1}, {12, 0, 0, 0}, {{1, 0, 0}}}},
      {"2024-01-01 12 am -0", {{2024, 1}, {0, 0, 0, 0}, {{0, 0, 0}}}},
      {"2024-075 9:30", {{2024, 75}, {9, 30, 0, 0}, std::nullopt}},
      {"2024-W 10-2 9:30", {{2024, 65}, {9, 30, 0, 0}, std::nullopt}},
      {"2024-03-15 9 am", {{2024, 75}, {9, 0, 0, 0}, std::nullopt}},
      {"2024-W 11-5 14:30:05.25 -5:30", {{2024, 75}, {14, 30, 5, 250'000'000}, {{-5, -30, 0}}}},
      {"-0044-03-15 11:59:59.5 pm +25:59:59",
       {{-44, 75}, {23, 59, 59, 500'000'000}, {{25, 59, 59}}}},
      {"2024-12-31 23:59:59.999_999_999 -25",
       {{2024, 366}, {23, 59, 59, 999'999'999}, {{-25, 0, 0}}}},
  };
  for (const auto& c : cases) {
    // A leftover tree is the parser's own error (see below): not checked here.
    auto value = parse_text(c.input, kairon_macros::datetime::parse, Rest::Unchecked);
    ASSERT_TRUE(value) << c.input << ": " << value.error().to_string();
    EXPECT_EQ(*value, c.value) << c.input;
  }
}

TEST(DatetimeMacro, ReportsErrorsOfEachPartOnTheirTokens) {
  // The third string marks the reported tokens by position under the input: five spaces and two
  // carets point at the 13 of 2024-13-01. An hour that does not fit its am or pm is marked across
  // the whole time, so 0:30 pm gets seven carets.
  const Failure cases[] = {
      {"2024-13-01 0:00", "invalid component: month was 13", "     ^^"},
      {"2024-02-30 0:00", "invalid component: day was 30", "        ^^"},
      // `T` is no separator: it makes the day one suffixed literal.
      {"2024-01-01T00:00", "invalid component: day was 01T00", "        ^^^^^"},
      {"2024-01-01 24:00", "invalid component: hour was 24", "           ^^"},
      {"2024-01-01 0:30 pm +1", "invalid component: hour was 0", "           ^^^^^^^"},
      {"2024-01-01 0:00 +26", "invalid component: hour was 26", "                 ^^"},
      {"2024-01-01 0:00 +1:60", "invalid component: minute was 60", "                   ^^"},
      // Where the offset's sign belongs.
      {"2024-01-01 0:00 x", "unexpected token: x", "                ^"},
      {"2024-01-01 0:00 1", "unexpected token: 1", "                ^"},
      {"2024-01-01 0:00 Utc", "unexpected token: Utc", "                ^^^"},
      {"2024-01-01 5 pm:30", "unexpected token: :", "               ^"},
      // After a whole offset.
      {"2024-01-01 0:00 UTC x", "unexpected token: x", "                    ^"},
      {"2024-01-01 0:00 UTC UTC", "unexpected token: UTC", "                    ^^^"},
      {"2024-01-01 0:00 +1 +1", "unexpected token: +", "                   ^"},
      {"2024-01-01 0:00 -5:30:00 0", "unexpected token: 0", "                         ^"},
  };
  for (const auto& c : cases) expect_failure(Macro::Datetime, c);
}

// Only an input that ends where the offset's sign would stand means "no
// offset"; an offset that is begun and not finished is reported.
TEST(DatetimeMacro, ReportsAnEndedInputOnTheInvocation) {
  // The inputs stop at different depths: before the time, after an hour with neither minutes nor
  // am or pm, after a bare sign, and after a colon that promises another offset part. By contrast,
  // 2024-01-01 0:00 is complete.
  for (std::string_view input :
       {"2024-01-01", "2024-01-01 12", "2024-01-01 0:00 +", "2024-01-01 0:00 -",
        "2024-01-01 0:00 +5:", "2024-01-01 0:00 -5:30:"}) {
    expect_failure_on_invocation(Macro::Datetime, input, "unexpected end of input");
  }
}

// Calls the parser directly instead of expanding the macro, which shows that the check for
// leftover tokens belongs to datetime::parse.
TEST(DatetimeMacro, ParserItselfRejectsALeftoverToken) {
  auto lexed = kairon_text_host::lex("2024-01-01 0:00 UTC x y");
  ASSERT_TRUE(lexed);
  // The span has to be read before the stream is moved into the tokens below. x is the second to
  // last tree, hence size minus 2.
  const Span x = trees(lexed->stream)[lexed->stream.size() - 2].span();
  PeekableTokens tokens(std::move(lexed->stream));
  const auto value = kairon_macros::datetime::parse(tokens);
  ASSERT_FALSE(value);
  EXPECT_EQ(value.error().kind(), kairon_macros::Error::Kind::TokenUnexpected);
  EXPECT_EQ(value.error().to_string(), "unexpected token: x");
  // Two trees are left over, and the error must start at the first of them, x, not at y.
  EXPECT_EQ(value.error().span_start(), x);
}

// The date block that both templates below contain. The i32: and u16: prefixes are how dump shows
// a literal's type. The block is fixed to 2024-01-01, ordinal 1, so both tests must use that date
// in their input.
constexpr std::string_view kDateBlock =
    "{ const DATE : :: kairon :: Date = unsafe { :: kairon :: Date :: "
    "__from_ordinal_date_unchecked ( i32:2024 , u16:1 , ) } ; DATE }";

TEST(DatetimeMacro, WritesAPrimitiveDateTimeAroundTheDateAndTimeBlocks) {
  const auto expansion = kairon_text_host::expand(Macro::Datetime, "2024-01-01 0:00");
  ASSERT_FALSE(expansion.is_error()) << expansion.text;
  ASSERT_EQ(expansion.output.size(), 1u);
  std::string expected =
      "{ const DATE_TIME : :: kairon :: PrimitiveDateTime = :: kairon :: PrimitiveDateTime "
      ":: new ( ";
  expected += kDateBlock;
  // The time becomes a nested block like the date: three u8 values for hour, minute and second,
  // then the nanoseconds as u32.
  expected +=
      " , { const TIME : :: kairon :: Time = unsafe { :: kairon :: Time :: "
      "__from_hms_nanos_unchecked ( u8:0 , u8:0 , u8:0 , u32:0 , ) } ; TIME } , ) ; "
      "DATE_TIME }";
  EXPECT_EQ(dump(expansion.output), expected);
}

TEST(DatetimeMacro, WritesAnOffsetDateTimeThroughAssumeOffset) {
  // 12 pm stays hour 12, and the offset -1:30 is written as i8:-1 and i8:-30, with the sign on
  // both parts.
  const auto expansion = kairon_text_host::expand(Macro::Datetime, "2024-01-01 12:00 pm -1:30");
  ASSERT_FALSE(expansion.is_error()) << expansion.text;
  ASSERT_EQ(expansion.output.size(), 1u);
  // The constant is declared as OffsetDateTime, but its value still starts from
  // PrimitiveDateTime::new; the assume_offset call appended below turns it into the declared type.
  std::string expected =
      "{ const DATE_TIME : :: kairon :: OffsetDateTime = :: kairon :: PrimitiveDateTime "
      ":: new ( ";
  expected += kDateBlock;
  expected +=
      " , { const TIME : :: kairon :: Time = unsafe { :: kairon :: Time :: "
      "__from_hms_nanos_unchecked ( u8:12 , u8:0 , u8:0 , u32:0 , ) } ; TIME } , ) "
      ". assume_offset ( { const OFFSET : :: kairon :: UtcOffset = unsafe { :: kairon "
      ":: UtcOffset :: __from_hms_unchecked ( i8:-1 , i8:-30 , i8:0 , ) } ; OFFSET } ) "
      "; DATE_TIME }";
  EXPECT_EQ(dump(expansion.output), expected);
}

}  // namespace
