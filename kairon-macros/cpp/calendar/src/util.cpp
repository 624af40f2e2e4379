//===- util.cpp - Calendar utilities --------------------------------------===//
#include "util.hpp"

#include <algorithm>
#include <array>

namespace kairon_calendar {

namespace {

// The years of the 400-year Gregorian cycle that have 53 ISO weeks.
constexpr std::array<std::uint16_t, 71> kLongYears = {
    4,   9,   15,  20,  26,  32,  37,  43,  48,  54,  60,  65,  71,  76,  82,  88,  93,  99,
    105, 111, 116, 122, 128, 133, 139, 144, 150, 156, 161, 167, 172, 178, 184, 189, 195, 201,
    207, 212, 218, 224, 229, 235, 240, 246, 252, 257, 263, 268, 274, 280, 285, 291, 296, 303,
    308, 314, 320, 325, 331, 336, 342, 348, 353, 359, 364, 370, 376, 381, 387, 392, 398,
};

}  // namespace

std::uint8_t weeks_in_year(std::int32_t year) noexcept {
  std::int32_t r = year % 400;
  // The remainder takes the sign of the year, so it is moved into 0..399: -396 becomes 4, a long
  // year. Without this the cast below would wrap a negative value to a large one and the search
  // would miss. The binary search also needs the table to stay sorted.
  if (r < 0) r += 400;
  const bool long_year =
      std::binary_search(kLongYears.begin(), kLongYears.end(), static_cast<std::uint16_t>(r));
  return long_year ? 53 : 52;
}

}  // namespace kairon_calendar
