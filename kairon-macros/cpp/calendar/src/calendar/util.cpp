//===- util.cpp - Calendar utilities --------------------------------------===//
#include "calendar/util.hpp"

namespace kairon_calendar {

namespace {

// The years of the 400-year Gregorian cycle that have 53 ISO weeks.
constexpr std::uint16_t kLongYears[] = {
    4,   9,   15,  20,  26,  32,  37,  43,  48,  54,  60,  65,  71,  76,  82,  88,  93,  99,
    105, 111, 116, 122, 128, 133, 139, 144, 150, 156, 161, 167, 172, 178, 184, 189, 195, 201,
    207, 212, 218, 224, 229, 235, 240, 246, 252, 257, 263, 268, 274, 280, 285, 291, 296, 303,
    308, 314, 320, 325, 331, 336, 342, 348, 353, 359, 364, 370, 376, 381, 387, 392, 398,
};

constexpr std::uint8_t kDaysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Running totals of the table above for a common year, such as 59 = 31 + 28 before March. Both
// tables leave out the leap day, which the functions below add.
constexpr std::uint16_t kDaysBeforeMonth[12] = {0,   31,  59,  90,  120, 151,
                                                181, 212, 243, 273, 304, 334};

std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  // Division in C++ truncates toward zero, so an inexact quotient of mixed signs is one too high:
  // -1 / 4 gives 0, and the floor is -1. Years 0 and below need this in jan_weekday.
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

std::uint8_t weeks_in_year(std::int32_t year) noexcept {
  std::int32_t r = year % 400;
  if (r < 0) r += 400;
  for (const std::uint16_t long_year : kLongYears) {
    if (long_year == r) return 53;
    // The table ascends, so once an entry passes r no later one can match.
    if (long_year > r) break;
  }
  return 52;
}

std::uint8_t days_in_year_month(std::int32_t year, std::uint8_t month) noexcept {
  return kDaysInMonth[month - 1] + (month == 2 && is_leap_year(year) ? 1 : 0);
}

std::pair<std::int32_t, std::uint16_t> ymd_to_yo(std::int32_t year, std::uint8_t month,
                                                 std::uint8_t day) noexcept {
  // The leap day shifts only dates after February: 2024-03-01 is 59 + 1 + 1 = 61.
  const std::uint16_t leap = month > 2 && is_leap_year(year) ? 1 : 0;
  return {year, static_cast<std::uint16_t>(kDaysBeforeMonth[month - 1] + leap + day)};
}

std::uint8_t jan_weekday(std::int32_t year, std::int32_t ordinal) noexcept {
  const std::int64_t y = static_cast<std::int64_t>(year) - 1;
  // Each year moves the weekday on by one and each leap year by one more; the 6 makes Monday 0.
  // For day 1 of 2024: 1 + 2023 + 505 - 20 + 5 + 6 = 2520, a multiple of 7, so a Monday.
  const std::int64_t days =
      ordinal + y + floor_div(y, 4) - floor_div(y, 100) + floor_div(y, 400) + 6;
  std::int64_t r = days % 7;
  if (r < 0) r += 7;
  return static_cast<std::uint8_t>(r);
}

std::pair<std::int32_t, std::uint16_t> ywd_to_yo(std::int32_t year, std::uint8_t week,
                                                 std::uint8_t weekday) noexcept {
  const std::int32_t j = jan_weekday(year, 4);
  // January 4 always lies in ISO week 1, so its weekday fixes where that week starts. For
  // 2025-W01-1, j is 5 and n = 7 + 1 - 9 = -1, which becomes day 365 of 2024.
  const std::int32_t n = 7 * week + weekday - (j + 4);
  if (n <= 0) return {year - 1, static_cast<std::uint16_t>(n + days_in_year(year - 1))};
  const std::int32_t length = days_in_year(year);
  if (n > length) return {year + 1, static_cast<std::uint16_t>(n - length)};
  return {year, static_cast<std::uint16_t>(n)};
}

}  // namespace kairon_calendar
