//===- datetime.hpp - datetime! ---------------------------------*- C++ -*-===//
//
// A date, a time and an optional offset, written as a `PrimitiveDateTime`
// constant, or an `OffsetDateTime` one when the offset is given.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "adt/expected.hpp"
#include "adt/optional.hpp"
#include "date.hpp"
#include "error.hpp"
#include "host/peekable_tokens.hpp"
#include "offset.hpp"
#include "time.hpp"

namespace kairon_macros::datetime {

struct DateTime {
  date::Date date;
  time::Time time;
  Optional<offset::Offset> offset;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// Reads a date, a time and an optional offset; the input must end there.
[[nodiscard]] Expected<DateTime> parse(PeekableTokens& tokens);

// The date-time as one brace block around the date's and time's blocks:
//   { const DATE_TIME: ::kairon::PrimitiveDateTime =
//         ::kairon::PrimitiveDateTime::new(D, T,); DATE_TIME }
// or, with an offset, of type `::kairon::OffsetDateTime` and with
// `.assume_offset(O)` after the call.
// The block, appended to `stream` in place.
void append_to(DateTime value, TokenStream& stream);

}  // namespace kairon_macros::datetime
