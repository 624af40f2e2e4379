//===- date.hpp - date! -----------------------------------------*- C++ -*-===//
//
// A calendar, ordinal or ISO week date, checked while the macro expands and
// written as a `::kairon::Date` constant of its (year, ordinal) pair.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>

#include "adt/expected.hpp"
#include "error.hpp"
#include "host/peekable_tokens.hpp"

namespace kairon_macros::date {

struct Date {
  std::int32_t year;
  std::uint16_t ordinal;
  friend bool operator==(const Date&, const Date&) = default;
};

// Reads exactly the tokens of one date and leaves the rest.
[[nodiscard]] Expected<Date> parse(PeekableTokens& tokens);

// `{ const DATE: ::kairon::Date = unsafe { ::kairon::Date::__from_ordinal_date_unchecked(Y, O,) };
// DATE }`
// The block, appended to `stream` in place.
void append_to(Date date, TokenStream& stream);

}  // namespace kairon_macros::date
