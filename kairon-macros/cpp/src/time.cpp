//===- time.cpp - time! ---------------------------------------------------===//
//
// Reads a time of day on the 24-hour clock (`14:30`, `14:30:05.25`) or the
// 12-hour clock (`2:30 pm`, `12 am`), tests every field once all of its
// tokens are read, and writes the normalised time as a `::kairon::Time`
// constant built by the runtime's unchecked constructor.
//
//===----------------------------------------------------------------------===//
#include "time.hpp"

#include <limits>

#include "adt/string.hpp"
#include "calendar/convert.hpp"
#include "decimal.hpp"
#include "fixed_pieces.hpp"
#include "reading.hpp"
#include "value_constant.hpp"

namespace kairon_macros::time {

namespace {

using kairon_calendar::Hour;
using kairon_calendar::Minute;
using kairon_calendar::Nanosecond;
using kairon_calendar::Second;

// The tokens of one time as read, before any range test.
struct RawTime {
  std::uint8_t hour = 0;
  Span hour_span;
  std::uint8_t minute = 0;
  Span minute_span = Span::mixed_site();
  double second = 0.0;
  Span second_span = Span::mixed_site();
  Period period;
};

// `value` converted as Rust's `as` does: NaN gives 0, the rest saturates.
template <class Int>
[[nodiscard]] Int saturate(double value) {
  if (!(value > 0.0)) return 0;  // NaN too
  constexpr auto max = std::numeric_limits<Int>::max();
  if (value >= static_cast<double>(max)) return max;
  return static_cast<Int>(value);
}

// `value` rounded to a whole number, halves away from zero, as `f64::round`
// does, for 0 <= value < 2^32; other values are left as they are (the
// caller saturates them). The fraction of a double is exact, so comparing it
// with one half decides without a second rounding.
[[nodiscard]] double round_half_away(double value) {
  if (!(value >= 0.0 && value < 4294967296.0)) return value;
  const auto whole = static_cast<std::uint32_t>(value);
  const double fraction = value - static_cast<double>(whole);
  return static_cast<double>(whole) + (fraction >= 0.5 ? 1.0 : 0.0);
}

// second := (':' number)?
[[nodiscard]] Expected<void> read_second(PeekableTokens& tokens, RawTime& raw) {
  if (!reading::next_if_punct(':', tokens)) return {};
  auto second = reading::consume_number<double>("second", tokens);
  if (!second) return std::move(second).error();
  raw.second_span = second->span;
  raw.second = second->value;
  return {};
}

// time := hour marker | hour ':' minute second? marker?
[[nodiscard]] Expected<RawTime> read_time(PeekableTokens& tokens) {
  RawTime raw;
  auto hour = reading::consume_number<std::uint8_t>("hour", tokens);
  if (!hour) return std::move(hour).error();
  raw.hour_span = hour->span;
  raw.hour = hour->value;

  raw.period = consume_period(tokens);
  if (raw.period.kind != ClockPeriod::TwentyFourHour) return raw;

  auto colon = reading::consume_punct(':', tokens);
  if (!colon) return std::move(colon).error();
  auto minute = reading::consume_number<std::uint8_t>("minute", tokens);
  if (!minute) return std::move(minute).error();
  raw.minute_span = minute->span;
  raw.minute = minute->value;

  if (auto second = read_second(tokens, raw); !second) return std::move(second).error();
  raw.period = consume_period(tokens);
  return raw;
}

// The hour on the 24-hour clock, tested against the length of a day.
[[nodiscard]] Expected<std::uint8_t> convert_hour(const RawTime& raw) {
  const Span last = raw.period.span.value_or(raw.hour_span);
  unsigned hour = raw.hour;
  switch (raw.period.kind) {
    case ClockPeriod::Am:
      if (hour == 0) return Error::component_invalid("hour", "0", raw.hour_span, last);
      if (hour == 12) hour = 0;
      break;
    case ClockPeriod::Pm:
      if (hour == 0) return Error::component_invalid("hour", "0", raw.hour_span, last);
      if (hour != 12) hour += 12;
      break;
    case ClockPeriod::TwentyFourHour: break;
  }
  if (hour >= unsigned{Hour::per()}) {
    return Error::component_invalid("hour", String::from_integer(hour), raw.hour_span, last);
  }
  return static_cast<std::uint8_t>(hour);
}

// A second split into whole seconds and the nanosecond.
struct SplitSecond {
  std::uint8_t second;
  std::uint32_t nanosecond;
};

// The second split, the fraction rounded half away from zero. A fraction
// that rounds up to a whole second is carried into the second; a second
// carried to 60 is rejected like any second of 60.
[[nodiscard]] Expected<SplitSecond> split_second(const RawTime& raw) {
  auto invalid = [&raw] {
    return Error::component_invalid("second", decimal::shortest_fixed(raw.second), raw.second_span,
                                    raw.second_span);
  };
  // Written this way round so that a NaN could not slip through either.
  if (!(raw.second < static_cast<double>(Second::per()))) return invalid();

  // A number literal is never negative: 0 <= second < 60.
  const double whole =
      raw.second > 0.0 ? static_cast<double>(static_cast<unsigned>(raw.second)) : 0.0;
  unsigned second = saturate<std::uint8_t>(whole);
  std::uint32_t nanosecond = saturate<std::uint32_t>(
      round_half_away((raw.second - whole) * static_cast<double>(Nanosecond::per())));
  if (nanosecond >= Nanosecond::per()) {
    nanosecond = 0;
    ++second;
    if (second >= unsigned{Second::per()}) return invalid();
  }
  return SplitSecond{static_cast<std::uint8_t>(second), nanosecond};
}

}  // namespace

Period consume_period(PeekableTokens& tokens) {
  if (auto am = reading::next_if_any_ident({"am", "AM"}, tokens)) return {ClockPeriod::Am, *am};
  if (auto pm = reading::next_if_any_ident({"pm", "PM"}, tokens)) return {ClockPeriod::Pm, *pm};
  return {};
}

Expected<Time> parse(PeekableTokens& tokens) {
  auto raw = read_time(tokens);
  if (!raw) return std::move(raw).error();

  auto hour = convert_hour(*raw);
  if (!hour) return std::move(hour).error();
  if (raw->minute >= Minute::per()) {
    return Error::component_invalid("minute", String::from_integer(raw->minute), raw->minute_span,
                                    raw->minute_span);
  }
  auto second = split_second(*raw);
  if (!second) return std::move(second).error();
  return Time{*hour, raw->minute, second->second, second->nanosecond};
}

void append_to(Time time, TokenStream& stream) {
  append_constant(stream, fixed_pieces::kTimeStart, fixed_pieces::kTimeEnd, time.hour, time.minute,
                  time.second, time.nanosecond);
}

}  // namespace kairon_macros::time
