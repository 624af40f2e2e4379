//===- calendar_test.cpp - Calendar arithmetic ----------------------------===//
//
// The known edge cases of the leap-year rule, ISO week counts, weekdays and
// the conversions to ordinal dates; then an exhaustive cross-check over the
// years -9999..9999 against a reference calendar that knows nothing but the
// length of each year and that 1 January of year 1 was a Monday, and counts
// days from there.
//
//===----------------------------------------------------------------------===//
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "adt/internal_error.hpp"
#include "calendar/util.hpp"
#include "calendar_checked.hpp"

namespace {

using kairon_calendar::days_in_year;
using kairon_calendar::is_leap_year;
using kairon_calendar::weeks_in_year;
using kairon_macros::calendar_checked::jan_weekday;
using kairon_macros::calendar_checked::Month;
using kairon_macros::calendar_checked::ywd_to_yo;

using YearOrdinal = std::pair<std::int32_t, std::uint16_t>;

// The date functions of a month that is one.
std::uint8_t days_in_year_month(std::int32_t year, std::uint8_t month) {
  return kairon_macros::calendar_checked::days_in_year_month(year, *Month::of(month));
}
YearOrdinal ymd_to_yo(std::int32_t year, std::uint8_t month, std::uint8_t day) {
  return kairon_macros::calendar_checked::ymd_to_yo(year, *Month::of(month), day);
}

TEST(Calendar, LeapYears) {
  const std::pair<std::int32_t, bool> cases[] = {
      {2000, true},  {1900, false}, {2024, true}, {2023, false}, {0, true},    {-4, true},
      {-100, false}, {-400, true},  {-1, false},  {2100, false}, {9996, true}, {-9996, true},
  };
  for (const auto& [year, leap] : cases) {
    EXPECT_EQ(is_leap_year(year), leap) << year;
    EXPECT_EQ(days_in_year(year), leap ? 366 : 365) << year;
  }
}

TEST(Calendar, WeeksInYear) {
  for (std::int32_t year : {2015, 2020, 2026, 2004, 1976, -1996})
    EXPECT_EQ(weeks_in_year(year), 53) << year;
  for (std::int32_t year : {2021, 0, 1, -1, 9999, -9999, 2024})
    EXPECT_EQ(weeks_in_year(year), 52) << year;
}

TEST(Calendar, JanWeekday) {
  const std::pair<std::pair<std::int32_t, std::int32_t>, int> cases[] = {
      {{2024, 1}, 0}, {{2023, 1}, 6}, {{1, 1}, 0},      {{-9999, 1}, 0},
      {{0, 1}, 5},    {{2024, 4}, 3}, {{2024, 366}, 1}, {{2021, 4}, 0},
  };
  for (const auto& [args, weekday] : cases) {
    EXPECT_EQ(jan_weekday(args.first, args.second), weekday) << args.first << "/" << args.second;
  }
}

TEST(Calendar, DaysInYearMonth) {
  const std::pair<std::pair<std::int32_t, std::uint8_t>, int> cases[] = {
      {{2000, 2}, 29}, {{1900, 2}, 28}, {{2023, 4}, 30},  {{2024, 2}, 29},  {{-4, 2}, 29},
      {{-1, 2}, 28},   {{2023, 1}, 31}, {{2023, 12}, 31}, {{2023, 11}, 30}, {{2023, 7}, 31},
  };
  for (const auto& [args, days] : cases) {
    EXPECT_EQ(days_in_year_month(args.first, args.second), days)
        << args.first << "-" << +args.second;
  }
}

TEST(Calendar, Conversions) {
  EXPECT_EQ(ymd_to_yo(2024, 3, 1), YearOrdinal(2024, 61));
  EXPECT_EQ(ymd_to_yo(2023, 3, 1), YearOrdinal(2023, 60));
  EXPECT_EQ(ymd_to_yo(2024, 12, 31), YearOrdinal(2024, 366));
  EXPECT_EQ(ymd_to_yo(-44, 3, 15), YearOrdinal(-44, 75));
  EXPECT_EQ(ymd_to_yo(2024, 2, 29), YearOrdinal(2024, 60));

  EXPECT_EQ(ywd_to_yo(2020, 1, 1), YearOrdinal(2019, 364));
  EXPECT_EQ(ywd_to_yo(2021, 1, 1), YearOrdinal(2021, 4));
  EXPECT_EQ(ywd_to_yo(2020, 53, 5), YearOrdinal(2021, 1));
  EXPECT_EQ(ywd_to_yo(2026, 53, 7), YearOrdinal(2027, 3));
  EXPECT_EQ(ywd_to_yo(-9999, 1, 1), YearOrdinal(-9999, 1));
  EXPECT_EQ(ywd_to_yo(2024, 11, 5), YearOrdinal(2024, 75));
  // The conversion can leave the years the date parser allows.
  EXPECT_EQ(ywd_to_yo(9999, 52, 6), YearOrdinal(10000, 1));
  EXPECT_EQ(ywd_to_yo(9999, 52, 7), YearOrdinal(10000, 2));
}

TEST(Calendar, OnlyAMonthOfTheYearIsAMonth) {
  // The date functions take only a `Month`, so the month tables are never
  // read outside; `Month::of` is the one check.
  for (const std::uint16_t number : {0, 13, 255, 256, 0xFFFF}) {
    EXPECT_FALSE(Month::of(number)) << number;
  }
  for (std::uint16_t number = 1; number <= 12; ++number) {
    ASSERT_TRUE(Month::of(number)) << number;
    EXPECT_EQ(Month::of(number)->number(), number);
  }
}

// Days counted from 1 January of year 1 (day 0, a Monday), year by year.
class ReferenceCalendar {
 public:
  static constexpr std::int32_t kFirst = -10001;
  static constexpr std::int32_t kLast = 10001;

  ReferenceCalendar() {
    jan1_.resize(static_cast<std::size_t>(kLast - kFirst + 2));
    std::int64_t day = 0;
    for (std::int32_t year = 1; year <= kLast + 1; ++year) {
      jan1_[index(year)] = day;
      day += length(year);
    }
    day = 0;
    for (std::int32_t year = 0; year >= kFirst; --year) {
      day -= length(year);
      jan1_[index(year)] = day;
    }
  }

  [[nodiscard]] static bool leap(std::int32_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  }
  [[nodiscard]] static int length(std::int32_t y) { return leap(y) ? 366 : 365; }
  [[nodiscard]] std::int64_t day(std::int32_t year, int ordinal) const {
    return jan1_[index(year)] + ordinal - 1;
  }
  // Monday = 0.
  [[nodiscard]] static int weekday(std::int64_t day) {
    return static_cast<int>(((day % 7) + 7) % 7);
  }
  // The Monday that starts ISO week 1: the Monday on or before 4 January.
  [[nodiscard]] std::int64_t week_one(std::int32_t year) const {
    const std::int64_t fourth = day(year, 4);
    return fourth - weekday(fourth);
  }
  [[nodiscard]] int weeks(std::int32_t year) const {
    return static_cast<int>((week_one(year + 1) - week_one(year)) / 7);
  }
  // The (year, ordinal) of a day within a year of `near`.
  [[nodiscard]] YearOrdinal year_ordinal(std::int64_t d, std::int32_t near) const {
    for (std::int32_t year = near - 1; year <= near + 1; ++year) {
      const std::int64_t first = jan1_[index(year)];
      if (d >= first && d < first + length(year)) {
        return {year, static_cast<std::uint16_t>(d - first + 1)};
      }
    }
    return {0, 0};
  }

 private:
  [[nodiscard]] static std::size_t index(std::int32_t year) {
    return static_cast<std::size_t>(year - kFirst);
  }
  std::vector<std::int64_t> jan1_;
};

TEST(Calendar, ReferenceCalendarAgreesWithKnownDates) {
  const ReferenceCalendar ref;
  EXPECT_EQ(ref.day(1970, 1), 719162);                         // 1970-01-01 counted from 0001-01-01
  EXPECT_EQ(ReferenceCalendar::weekday(ref.day(2024, 1)), 0);  // a Monday
  EXPECT_EQ(ReferenceCalendar::weekday(ref.day(1970, 1)), 3);  // a Thursday
  EXPECT_EQ(ref.weeks(2020), 53);
  EXPECT_EQ(ref.weeks(2021), 52);
}

// Reports at most a few mismatches of one check, then the count.
class Mismatches {
 public:
  explicit Mismatches(const char* what) : what_(what) {}
  ~Mismatches() { EXPECT_EQ(count_, 0) << what_ << ": mismatches in total"; }
  void add(const std::string& detail) {
    if (count_++ < 5) ADD_FAILURE() << what_ << ": " << detail;
  }

 private:
  const char* what_;
  long count_ = 0;
};

std::string yo(YearOrdinal value) {
  std::string out = "(";
  out += std::to_string(value.first);
  out += ", ";
  out += std::to_string(value.second);
  return out += ')';
}

TEST(Calendar, ExhaustivelyAgreesWithDayCounting) {
  const ReferenceCalendar ref;
  Mismatches leap("is_leap_year/days_in_year");
  Mismatches weeks("weeks_in_year");
  Mismatches weekday("jan_weekday");
  Mismatches week_dates("ywd_to_yo");
  Mismatches calendar_dates("ymd_to_yo/days_in_year_month");

  for (std::int32_t year = -9999; year <= 9999; ++year) {
    const std::string y = std::to_string(year);
    if (is_leap_year(year) != ReferenceCalendar::leap(year) ||
        days_in_year(year) != ReferenceCalendar::length(year)) {
      leap.add(y);
    }
    if (weeks_in_year(year) != ref.weeks(year)) {
      weeks.add(y + ": " + std::to_string(+weeks_in_year(year)));
    }
    for (int ordinal : {1, 4, 200, 365}) {
      if (jan_weekday(year, ordinal) != ReferenceCalendar::weekday(ref.day(year, ordinal))) {
        weekday.add(y + "/" + std::to_string(ordinal));
      }
    }
    // Weeks 1..53 in every year: a 53rd week of a 52-week year is the first
    // week of the next year, which the conversion must still get right.
    for (int week = 1; week <= 53; ++week) {
      for (int day = 1; day <= 7; ++day) {
        const YearOrdinal expected =
            ref.year_ordinal(ref.week_one(year) + 7 * (week - 1) + day - 1, year);
        const YearOrdinal actual =
            ywd_to_yo(year, static_cast<std::uint8_t>(week), static_cast<std::uint8_t>(day));
        if (actual != expected) {
          week_dates.add(y + "-W" + std::to_string(week) + "-" + std::to_string(day) + ": " +
                         yo(actual) + " instead of " + yo(expected));
        }
      }
    }
    // Every calendar date in order gives the ordinals 1, 2, ... to the end.
    int next = 1;
    for (std::uint8_t month = 1; month <= 12; ++month) {
      const int length = days_in_year_month(year, month);
      for (int day = 1; day <= length; ++day, ++next) {
        const YearOrdinal actual = ymd_to_yo(year, month, static_cast<std::uint8_t>(day));
        if (actual != YearOrdinal(year, static_cast<std::uint16_t>(next))) {
          calendar_dates.add(y + "-" + std::to_string(+month) + "-" + std::to_string(day) + ": " +
                             yo(actual));
        }
      }
    }
    if (next - 1 != ReferenceCalendar::length(year)) {
      calendar_dates.add(y + ": months add up to " + std::to_string(next - 1));
    }
  }
}

}  // namespace
