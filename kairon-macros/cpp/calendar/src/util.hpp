//===- util.hpp - Calendar utilities ----------------------------*- C++ -*-===//
//
// Year arithmetic of the proleptic Gregorian calendar with astronomical year
// numbering (year 0 exists and is a leap year) and ISO 8601 week counts.
// Pure, constant-time functions.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>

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

}  // namespace kairon_calendar
