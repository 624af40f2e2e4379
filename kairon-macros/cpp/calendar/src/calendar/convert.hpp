//===- convert.hpp - Unit ratios --------------------------------*- C++ -*-===//
//
// How many of a smaller unit make up the next larger one, each returned by
// `per()` of the smaller unit: `Hour::per()` is the hours of a day.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>

namespace kairon_calendar {

struct Hour {
  // Hours per day.
  [[nodiscard]] static constexpr std::uint8_t per() noexcept { return 24; }
};
struct Minute {
  // Minutes per hour.
  [[nodiscard]] static constexpr std::uint8_t per() noexcept { return 60; }
};
struct Second {
  // Seconds per minute.
  [[nodiscard]] static constexpr std::uint8_t per() noexcept { return 60; }
};
struct Nanosecond {
  // Nanoseconds per second.
  [[nodiscard]] static constexpr std::uint32_t per() noexcept { return 1'000'000'000; }
};

}  // namespace kairon_calendar
