//===- calendar_checked.cpp - The date parser's calendar ------------------===//
#include "calendar_checked.hpp"

#include "adt/internal_error.hpp"
#include "adt/string.hpp"
#include "calendar/util.hpp"

namespace kairon_macros::calendar_checked {

namespace {

// A month outside 1..12 breaks the callers' precondition.
void check_month(std::uint8_t month) {
  if (month == 0 || month > 12) {
    // The message gives the zero-based index, month - 1, so 13 reports 12. The subtraction is done
    // in int, which lets month 0 report -1 instead of wrapping.
    panic("index out of bounds: the len is 12 but the index is " +
          String::from_integer(static_cast<int>(month) - 1));
  }
}

}  // namespace

std::uint8_t days_in_year_month(std::int32_t year, std::uint8_t month) {
  check_month(month);
  return kairon_calendar::days_in_year_month(year, month);
}

// Only the month is checked here. The day goes to the calendar as it is, so the caller must
// already have compared it with the month's length.
std::pair<std::int32_t, std::uint16_t> ymd_to_yo(std::int32_t year, std::uint8_t month,
                                                 std::uint8_t day) {
  check_month(month);
  return kairon_calendar::ymd_to_yo(year, month, day);
}

}  // namespace kairon_macros::calendar_checked
