//===- time.hpp - time! -----------------------------------------*- C++ -*-===//
//
// A time of day on the 24-hour or 12-hour clock, with fractional seconds,
// checked while the macro expands and written as a `::kairon::Time` constant.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>

#include "adt/expected.hpp"
#include "adt/optional.hpp"
#include "error.hpp"
#include "host/peekable_tokens.hpp"

namespace kairon_macros::time {

struct Time {
  std::uint8_t hour;
  std::uint8_t minute;
  std::uint8_t second;
  std::uint32_t nanosecond;
  friend bool operator==(const Time&, const Time&) = default;
};

// The am/pm marker after an hour or a time, or its absence.
enum class ClockPeriod : std::uint8_t { Am, Pm, TwentyFourHour };

// What `consume_period` found: the marker and, when one was read, its span.
struct Period {
  ClockPeriod kind = ClockPeriod::TwentyFourHour;
  Optional<Span> span;
};

// Consumes `am`/`AM` or `pm`/`PM` when it is the next token; never fails.
[[nodiscard]] Period consume_period(PeekableTokens& tokens);

// Reads exactly the tokens of one time and leaves the rest.
[[nodiscard]] Expected<Time> parse(PeekableTokens& tokens);

// The time as one brace block:
//   { const TIME: ::kairon::Time =
//         unsafe { ::kairon::Time::__from_hms_nanos_unchecked(H, M, S, N,) }; TIME }
// The block, appended to `stream` in place.
void append_to(Time time, TokenStream& stream);

}  // namespace kairon_macros::time
