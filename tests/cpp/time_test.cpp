//===- time_test.cpp - time! ----------------------------------------------===//
//
// The 24-hour and 12-hour clocks, fractional seconds and their rounding, the
// range tests with the source range of each error, and the exact template.
//
//===----------------------------------------------------------------------===//
#include "time.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core_extra/host/token_trees.hpp"
#include "host/peekable_tokens.hpp"
#include "lib.hpp"
#include "test_support.hpp"
#include "text_host.hpp"

namespace {

using namespace kairon_macros::test_support;
using kairon_macros::time::Time;

// Each expected value lists hour, minute, second and nanosecond. The inputs go beyond plain
// digits: underscores are dropped, so `1_2:3_0:4_5` is 12:30:45, and the second may carry an
// exponent, so `1e1` gives 10 and `4_5.5e0` gives 45 seconds and 500,000,000 nanoseconds.
TEST(TimeMacro, ReadsTheTwentyFourHourClock) {
  const struct {
    std::string_view input;
    Time time;
  } cases[] = {
      {"0:00", {0, 0, 0, 0}},
      {"14:30", {14, 30, 0, 0}},
      {"09:05:07", {9, 5, 7, 0}},
      {"23:59:59", {23, 59, 59, 0}},
      {"1_2:3_0:4_5", {12, 30, 45, 0}},
      {"12:30:1e1", {12, 30, 10, 0}},
      {"12:30:4_5.5e0", {12, 30, 45, 500'000'000}},
  };
  for (const auto& c : cases) {
    auto time = parse_text(c.input, kairon_macros::time::parse);
    // Must be an ASSERT, because the next line dereferences the result. A failure returns from the
    // whole test, so the cases after it are not run.
    ASSERT_TRUE(time) << c.input << ": " << time.error().to_string();
    EXPECT_EQ(*time, c.time) << c.input;
  }
}

// With `pm`, 12 is added to the hour unless it is already 12: `5 pm` gives 17, while `12 pm` stays
// 12. With `am`, only 12 changes, to 0. Minutes, seconds and the fraction pass through untouched.
TEST(TimeMacro, ConvertsTheTwelveHourClock) {
  const struct {
    std::string_view input;
    Time time;
  } cases[] = {
      {"12 am", {0, 0, 0, 0}},
      {"12 AM", {0, 0, 0, 0}},
      {"12 pm", {12, 0, 0, 0}},
      {"12 PM", {12, 0, 0, 0}},
      {"1 am", {1, 0, 0, 0}},
      {"5 pm", {17, 0, 0, 0}},
      {"5:00 PM", {17, 0, 0, 0}},
      {"11 pm", {23, 0, 0, 0}},
      {"12:30 am", {0, 30, 0, 0}},
      {"12:59:59 pm", {12, 59, 59, 0}},
      {"11:59:59 pm", {23, 59, 59, 0}},
      // An hour past 12 with `am` is taken as written.
      {"13 am", {13, 0, 0, 0}},
      {"23:15 AM", {23, 15, 0, 0}},
      {"2:30:15.5 pm", {14, 30, 15, 500'000'000}},
  };
  for (const auto& c : cases) {
    auto time = parse_text(c.input, kairon_macros::time::parse);
    ASSERT_TRUE(time) << c.input << ": " << time.error().to_string();
    EXPECT_EQ(*time, c.time) << c.input;
  }
}

// The fraction ends up as a whole number of nanoseconds from 0 to 999,999,999. Half a nanosecond
// (`0.000_000_000_5`) gives 1, and `30.999_999_999_6` rounds to 1,000,000,000, which becomes
// second 31 with 0 nanoseconds. The last case combines that carry with the `pm` conversion: second
// 58 becomes 59 and hour 11 becomes 23.
TEST(TimeMacro, RoundsTheFractionToTheNearestNanosecond) {
  const struct {
    std::string_view input;
    Time time;
  } cases[] = {
      {"0:00:0.5", {0, 0, 0, 500'000'000}},
      {"0:00:1.25", {0, 0, 1, 250'000'000}},
      {"23:59:59.999_999_999", {23, 59, 59, 999'999'999}},
      {"0:00:0.000_000_001", {0, 0, 0, 1}},
      // Halves round away from zero; later digits only steer the rounding.
      {"0:00:0.000_000_000_5", {0, 0, 0, 1}},
      {"0:00:0.000_000_000_4", {0, 0, 0, 0}},
      {"0:00:0.000_000_001_49", {0, 0, 0, 1}},
      {"0:00:0.000_000_001_51", {0, 0, 0, 2}},
      {"0:00:59.999_999_999_4", {0, 0, 59, 999'999'999}},
      // A fraction that rounds up to a whole second is carried into it.
      {"0:00:30.999_999_999_6", {0, 0, 31, 0}},
      {"0:00:0.999_999_999_9", {0, 0, 1, 0}},
      {"11:59:58.999_999_999_7 pm", {23, 59, 59, 0}},
  };
  for (const auto& c : cases) {
    auto time = parse_text(c.input, kairon_macros::time::parse);
    ASSERT_TRUE(time) << c.input << ": " << time.error().to_string();
    EXPECT_EQ(*time, c.time) << c.input;
  }
}

TEST(TimeMacro, RejectsOutOfRangeFieldsOnTheirTokens) {
  // The third string marks the reported range: its carets sit under the bytes of the input that
  // the error covers, and leading spaces skip the bytes before them. In the message the hour is
  // the converted one, so `13 pm` reports 25 and `255:00 PM` reports 267, which shows that adding
  // 12 does not wrap at 255. A second is quoted as its value before rounding.
  const Failure cases[] = {
      // The hour error of a 12-hour time spans from the hour to the marker.
      {"0 am", "invalid component: hour was 0", "^^^^"},
      {"0:30 pm", "invalid component: hour was 0", "^^^^^^^"},
      {"0:00:00 AM", "invalid component: hour was 0", "^^^^^^^^^^"},
      {"13 pm", "invalid component: hour was 25", "^^^^^"},
      {"250 pm", "invalid component: hour was 262", "^^^^^^"},
      {"255:00 PM", "invalid component: hour was 267", "^^^^^^^^^"},
      {"24 am", "invalid component: hour was 24", "^^^^^"},
      // Without a marker the hour error is on the hour alone.
      {"24:00", "invalid component: hour was 24", "^^"},
      {"255:00", "invalid component: hour was 255", "^^^"},
      {"23:60", "invalid component: minute was 60", "   ^^"},
      {"0:255:00", "invalid component: minute was 255", "  ^^^"},
      {"23:59:60", "invalid component: second was 60", "      ^^"},
      {"0:00:60.0", "invalid component: second was 60", "     ^^^^"},
      {"0:00:60.5", "invalid component: second was 60.5", "     ^^^^"},
      {"1:00:75.5 pm", "invalid component: second was 75.5", "     ^^^^"},
      {"0:00:1e2", "invalid component: second was 100", "     ^^^"},
      {"0:00:1e400", "invalid component: second was inf", "     ^^^^^"},
      // A fraction carried into the second may make it 60.
      {"0:00:59.999_999_999_6", "invalid component: second was 59.9999999996",
       "     ^^^^^^^^^^^^^^^^"},
      // Every token is read before any test, and the hour is tested first.
      {"24:60:60", "invalid component: hour was 24", "^^"},
      {"0:60 pm", "invalid component: hour was 0", "^^^^^^^"},
      {"23:60:60", "invalid component: minute was 60", "   ^^"},
  };
  for (const auto& c : cases) expect_failure(Macro::Time, c);
}

// These inputs fail on the form of a token, before any range test, so the message quotes the token
// as written. 256 belongs here because it does not fit the hour's integer type, whereas 255 is
// read and then fails the range test. A suffix is refused even when it names a fitting type, as in
// `12u8`. A minus sign is a token of its own, so only it is marked in `12:30:-5`.
TEST(TimeMacro, ReportsTokensThatDoNotFit) {
  const Failure cases[] = {
      // A marker glued to the number makes one suffixed literal.
      {"2pm", "invalid component: hour was 2pm", "^^^"},
      {"12am", "invalid component: hour was 12am", "^^^^"},
      {"2:30pm", "invalid component: minute was 30pm", "  ^^^^"},
      {"256:00", "invalid component: hour was 256", "^^^"},
      {"12u8:00", "invalid component: hour was 12u8", "^^^^"},
      {"1.5:00", "invalid component: hour was 1.5", "^^^"},
      {"12:30:45.5f64", "invalid component: second was 45.5f64", "      ^^^^^^^"},
      {"12:30:\"5\"", "invalid component: second was \"5\"", "      ^^^"},
      {"x:00", "unexpected token: x", "^"},
      {"12:x", "unexpected token: x", "   ^"},
      {"12 Am", "unexpected token: Am", "   ^^"},
      {"12 pM", "unexpected token: pM", "   ^^"},
      {"12-30", "unexpected token: -", "  ^"},
      {"12:30:-5", "unexpected token: -", "      ^"},
      // A marker ends the time: what follows is left over.
      {"5 pm:30", "unexpected token: :", "    ^"},
      {"12:30 x", "unexpected token: x", "      ^"},
      {"12:30 pm pm", "unexpected token: pm", "         ^^"},
      {"12:30:00:00", "unexpected token: :", "        ^"},
  };
  for (const auto& c : cases) expect_failure(Macro::Time, c);
}

TEST(TimeMacro, ReportsAnEndedInputOnTheInvocation) {
  // Each input stops where another token is required, so there is no token left to blame. `12`
  // alone is incomplete, although `12 am` is a full time: an hour without a marker needs a colon
  // and a minute.
  for (std::string_view input : {"", "12", "12:", "12:30:"}) {
    expect_failure_on_invocation(Macro::Time, input, "unexpected end of input");
  }
}

// A token that is not a marker must be left in place for the caller to read. In that case the
// result is the 24-hour kind with no span, the same as for empty input.
TEST(TimeMacro, ConsumesOnlyAnExactMarker) {
  const struct {
    std::string_view input;
    kairon_macros::time::ClockPeriod kind;
    bool consumed;
  } cases[] = {
      {"am", kairon_macros::time::ClockPeriod::Am, true},
      {"AM", kairon_macros::time::ClockPeriod::Am, true},
      {"pm", kairon_macros::time::ClockPeriod::Pm, true},
      {"PM", kairon_macros::time::ClockPeriod::Pm, true},
      {"Am", kairon_macros::time::ClockPeriod::TwentyFourHour, false},
      {"p", kairon_macros::time::ClockPeriod::TwentyFourHour, false},
      {"30", kairon_macros::time::ClockPeriod::TwentyFourHour, false},
      {"", kairon_macros::time::ClockPeriod::TwentyFourHour, false},
  };
  for (const auto& c : cases) {
    // Names the input in every failure below, since the checks themselves do not print it.
    SCOPED_TRACE(std::string(c.input));
    auto lexed = kairon_text_host::lex(c.input);
    ASSERT_TRUE(lexed);
    // Taken before the stream is moved into the token reader. The copy keeps the first token
    // available, so its span can be compared after the original is gone.
    const TokenStream copy = lexed->stream;
    PeekableTokens tokens(std::move(lexed->stream));
    const auto period = kairon_macros::time::consume_period(tokens);
    EXPECT_EQ(period.kind, c.kind);
    EXPECT_EQ(period.span.has_value(), c.consumed);
    if (c.consumed) {
      EXPECT_EQ(*period.span, trees(copy)[0].span());
      // The marker was the only token, so once it is consumed nothing remains to peek at.
      EXPECT_EQ(tokens.peek(), nullptr);
    } else if (!copy.empty()) {
      // Guards the dereference on the next line. Matching the first token's span there proves that
      // the reader has not advanced.
      ASSERT_NE(tokens.peek(), nullptr);
      EXPECT_EQ(tokens.peek()->span(), trees(copy)[0].span());
    }
  }
}

TEST(TimeMacro, WritesTheUncheckedConstructorCall) {
  // The input uses both conversions at once: 2 with `pm` becomes 14, and the fraction .25 becomes
  // 250,000,000 nanoseconds.
  const auto expansion = kairon_text_host::expand(Macro::Time, "2:30:05.25 pm");
  ASSERT_FALSE(expansion.is_error()) << expansion.text;
  // The whole expansion is one braced block, so it counts as a single tree however much it
  // contains.
  ASSERT_EQ(expansion.output.size(), 1u);
  // The dump shows the type suffix of each number, so this also pins that hour, minute and second
  // are written as `u8` and the nanoseconds as `u32`.
  EXPECT_EQ(dump(expansion.output),
            "{ const TIME : :: kairon :: Time = unsafe { :: kairon :: Time :: "
            "__from_hms_nanos_unchecked ( u8:14 , u8:30 , u8:5 , u32:250000000 , ) } ; TIME }");

  // Every field is at its upper limit. The nine-digit fraction is exact, so nothing is rounded up
  // into the second, which would otherwise reach 60 and be rejected.
  const auto largest = kairon_text_host::expand(Macro::Time, "23:59:59.999_999_999");
  ASSERT_FALSE(largest.is_error()) << largest.text;
  EXPECT_EQ(dump(largest.output),
            "{ const TIME : :: kairon :: Time = unsafe { :: kairon :: Time :: "
            "__from_hms_nanos_unchecked ( u8:23 , u8:59 , u8:59 , u32:999999999 , ) } ; TIME }");
}

}  // namespace
