//===- datetime.hpp - datetime! ---------------------------------*- C++ -*-===//
//
// A date, a time and an optional offset, written as a `PrimitiveDateTime`
// constant, or an `OffsetDateTime` one when the offset is given.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <optional>

#include "date.hpp"
#include "error.hpp"
#include "offset.hpp"
#include "peekable_tokens.hpp"
#include "result.hpp"
#include "time.hpp"

namespace kairon_macros::datetime {

struct DateTime {
  date::Date date;
  time::Time time;
  std::optional<offset::Offset> offset;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// Reads a date, a time and an optional offset; the input must end there.
[[nodiscard]] Expected<DateTime> parse(PeekableTokens& tokens);

[[nodiscard]] TokenTree into_token_tree(DateTime value);

}  // namespace kairon_macros::datetime
