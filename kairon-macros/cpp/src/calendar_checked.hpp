//===- calendar_checked.hpp - The date parser's calendar --------*- C++ -*-===//
//
// The date functions of the date parser, whose arithmetic is the calendar
// library's (calendar/src/calendar/util.hpp), for a month checked once: a
// `Month` is made only by `Month::of`, which refuses a number outside 1..12,
// so nothing reads outside the calendar's month tables and nothing checks
// the month again.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <utility>

#include "adt/optional.hpp"
#include "calendar/util.hpp"

namespace kairon_macros::calendar_checked {

// A month of the year, 1 to 12.
class Month {
 public:
  // The month numbered `number`; none outside 1..12.
  [[nodiscard]] static constexpr Optional<Month> of(std::uint16_t number) noexcept {
    if (number == 0 || number > 12) return none;
    return Month(static_cast<std::uint8_t>(number));
  }
  [[nodiscard]] constexpr std::uint8_t number() const noexcept { return number_; }

 private:
  constexpr explicit Month(std::uint8_t number) noexcept : number_(number) {}
  std::uint8_t number_;
};

// The number of days of `month` of `year`.
[[nodiscard]] inline std::uint8_t days_in_year_month(std::int32_t year, Month month) noexcept {
  return kairon_calendar::days_in_year_month(year, month.number());
}

// Calendar date to (year, day of the year), the day already checked.
[[nodiscard]] inline std::pair<std::int32_t, std::uint16_t> ymd_to_yo(std::int32_t year,
                                                                      Month month,
                                                                      std::uint8_t day) noexcept {
  return kairon_calendar::ymd_to_yo(year, month.number(), day);
}

// ISO week date to (year, day of the year), and the weekday of a day: no
// precondition to check.
using kairon_calendar::jan_weekday;
using kairon_calendar::ywd_to_yo;

}  // namespace kairon_macros::calendar_checked
