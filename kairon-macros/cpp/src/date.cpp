//===- date.cpp - date! ---------------------------------------------------===//
//
// date := sign? year '-' ( 'W' week '-' weekday | month '-' day | ordinal )
//
// Every token of the chosen form is read before any range is tested, so a
// malformed token is reported before an out-of-range one.
//
//===----------------------------------------------------------------------===//
#include "date.hpp"

#include "adt/string.hpp"
#include "calendar/util.hpp"
#include "calendar_checked.hpp"
#include "fixed_pieces.hpp"
#include "reading.hpp"
#include "value_constant.hpp"

namespace kairon_macros::date {

namespace {

using reading::consume_number;
using reading::consume_punct;
using reading::next_if_any_ident;
using reading::next_if_punct;

// Bounds the year on both sides of zero, for the year as written and again for the year a week
// date lands in.
constexpr std::int64_t kMaxYear = 9999;

// The value is 64 bits wide so that a signed year and the small unsigned fields share one helper.
// The error covers the tokens from `first` to `last`.
Error invalid(StaticText component, std::int64_t value, Span first, Span last) {
  return Error::component_invalid(component, String::from_integer(value), first, last);
}

// week_date := 'W' week '-' weekday   (after the 'W')
Expected<Date> parse_week_date(std::int32_t year, Span w_span, PeekableTokens& tokens) {
  auto week = consume_number<std::uint8_t>("week", tokens);
  if (!week) return std::move(week).error();
  if (auto dash = consume_punct('-', tokens); !dash) return std::move(dash).error();
  auto weekday = consume_number<std::uint8_t>("day", tokens);
  if (!weekday) return std::move(weekday).error();

  const auto [week_span, week_number] = *week;
  const auto [weekday_span, weekday_number] = *weekday;
  // The upper limit depends on the year, as ISO years have 52 or 53 weeks.
  if (week_number == 0 || week_number > kairon_calendar::weeks_in_year(year)) {
    return invalid("week", week_number, w_span, week_span);
  }
  if (weekday_number == 0 || weekday_number > 7) {
    return invalid("day", weekday_number, weekday_span, weekday_span);
  }
  // The ISO year can differ from the calendar year at either end: 2020-W01-1 is 30 December 2019,
  // so it yields year 2019 and ordinal 364.
  const auto [normalised_year, ordinal] =
      calendar_checked::ywd_to_yo(year, week_number, weekday_number);
  // The last days of week 52 of 9999 fall into year 10000, which no date
  // may reach.
  if (normalised_year > kMaxYear || normalised_year < -kMaxYear) {
    return invalid("year", normalised_year, w_span, weekday_span);
  }
  return Date{normalised_year, ordinal};
}

// calendar_date := month '-' day   (after the month and its '-')
Expected<Date> parse_calendar_date(std::int32_t year, Span month_span, std::uint16_t month,
                                   PeekableTokens& tokens) {
  auto day = consume_number<std::uint8_t>("day", tokens);
  if (!day) return std::move(day).error();
  const auto [day_span, day_number] = *day;
  // The month is still 16 bits wide here, so 268 is refused; narrowed to 8 bits first, it would
  // pass as 12.
  const Optional<calendar_checked::Month> checked = calendar_checked::Month::of(month);
  if (!checked) return invalid("month", month, month_span, month_span);
  // The month must be known valid before its length is looked up. This test also meets the
  // precondition of `ymd_to_yo` on the day.
  if (day_number == 0 || day_number > calendar_checked::days_in_year_month(year, *checked)) {
    return invalid("day", day_number, day_span, day_span);
  }
  const auto [y, ordinal] = calendar_checked::ymd_to_yo(year, *checked, day_number);
  return Date{y, ordinal};
}

}  // namespace

// Reads the signed year and its dash, then picks the form: a `W` starts a week date, a second dash
// after the next number makes that number a month, and otherwise it is an ordinal.
Expected<Date> parse(PeekableTokens& tokens) {
  // sign := ('-' | '+')?
  std::int64_t sign = 1;
  Optional<Span> sign_span;
  if ((sign_span = next_if_punct('-', tokens))) {
    sign = -1;
  } else {
    sign_span = next_if_punct('+', tokens);
  }

  auto year_token = consume_number<std::int32_t>("year", tokens);
  if (!year_token) return std::move(year_token).error();
  const auto [year_span, unsigned_year] = *year_token;
  // The sign is applied before the range test, so an error shows the year as written, such as
  // -10000.
  const std::int64_t signed_year = sign * static_cast<std::int64_t>(unsigned_year);
  if (signed_year > kMaxYear || signed_year < -kMaxYear) {
    // The reported span starts at the sign when there is one, else at the number.
    return invalid("year", signed_year, sign_span.value_or(year_span), year_span);
  }
  const auto year = static_cast<std::int32_t>(signed_year);

  if (auto dash = consume_punct('-', tokens); !dash) return std::move(dash).error();

  if (auto w = next_if_any_ident({"W"}, tokens)) return parse_week_date(year, *w, tokens);

  // Read as 16 bits because an ordinal can reach 366. The label names both meanings, since only
  // the next token tells them apart.
  auto number = consume_number<std::uint16_t>("month or ordinal", tokens);
  if (!number) return std::move(number).error();
  const auto [number_span, month_or_ordinal] = *number;

  if (next_if_punct('-', tokens)) {
    return parse_calendar_date(year, number_span, month_or_ordinal, tokens);
  }
  // Ordinal 366 passes only in a leap year.
  if (month_or_ordinal == 0 || month_or_ordinal > kairon_calendar::days_in_year(year)) {
    return invalid("ordinal", month_or_ordinal, number_span, number_span);
  }
  return Date{year, month_or_ordinal};
}

void append_to(Date date, TokenStream& stream) {
  append_constant(stream, fixed_pieces::kDateStart, fixed_pieces::kDateEnd, date.year,
                  date.ordinal);
}

}  // namespace kairon_macros::date
