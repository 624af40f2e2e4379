//===- calendar_checked.hpp - The date parser's calendar --------*- C++ -*-===//
//
// The date functions of the date parser, whose arithmetic is the calendar
// library's (calendar/src/calendar/util.hpp): here the month is checked
// first, so that a broken caller ends the expansion rather than read
// outside the calendar's month tables.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <utility>

#include "calendar/util.hpp"

namespace kairon_macros::calendar_checked {

// The number of days of `month` (1..12) of `year`; another month is a
// broken invariant.
[[nodiscard]] std::uint8_t days_in_year_month(std::int32_t year, std::uint8_t month);

// Calendar date to (year, day of the year); month 1..12 as above, the day
// already checked.
[[nodiscard]] std::pair<std::int32_t, std::uint16_t> ymd_to_yo(std::int32_t year,
                                                               std::uint8_t month,
                                                               std::uint8_t day);

// ISO week date to (year, day of the year), and the weekday of a day: no
// precondition to check.
using kairon_calendar::jan_weekday;
using kairon_calendar::ywd_to_yo;

}  // namespace kairon_macros::calendar_checked
