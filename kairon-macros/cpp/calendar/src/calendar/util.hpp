//===- util.hpp - Calendar utilities ----------------------------*- C++ -*-===//
//
// Year arithmetic of the proleptic Gregorian calendar with astronomical year
// numbering (year 0 exists and is a leap year), ISO 8601 week counts, and
// dates converted to (year, day of the year). Pure, constant-time functions
// that allocate nothing.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <utility>

namespace kairon_calendar {

// Divisible by 4, except centuries not divisible by 400.
[[nodiscard]] constexpr bool is_leap_year(std::int32_t year) noexcept {
  return year % 4 == 0 && (year % 25 != 0 || year % 16 == 0);
}

// 366 in a leap year, else 365.
[[nodiscard]] constexpr std::uint16_t days_in_year(std::int32_t year) noexcept {
  return is_leap_year(year) ? 366 : 365;
}

// 53 when January 1 is a Thursday, or a Wednesday in a leap year; else 52.
[[nodiscard]] std::uint8_t weeks_in_year(std::int32_t year) noexcept;

// The number of days of `month` of `year`. `month` must be 1..12: the
// caller checks it (these functions index tables by it).
[[nodiscard]] std::uint8_t days_in_year_month(std::int32_t year, std::uint8_t month) noexcept;

// Calendar date to (year, day of the year); month 1..12 as above, the day
// already checked.
[[nodiscard]] std::pair<std::int32_t, std::uint16_t> ymd_to_yo(std::int32_t year,
                                                               std::uint8_t month,
                                                               std::uint8_t day) noexcept;

// ISO week date to the (year, day of the year) of the year that holds it;
// week 1..53, weekday 1..7 (Monday = 1).
[[nodiscard]] std::pair<std::int32_t, std::uint16_t> ywd_to_yo(std::int32_t year, std::uint8_t week,
                                                               std::uint8_t weekday) noexcept;

// Weekday index (Monday = 0 ... Sunday = 6) of day `ordinal` of `year`.
[[nodiscard]] std::uint8_t jan_weekday(std::int32_t year, std::int32_t ordinal) noexcept;

}  // namespace kairon_calendar
