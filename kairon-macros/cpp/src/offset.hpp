//===- offset.hpp - offset! -------------------------------------*- C++ -*-===//
//
// A UTC offset, its sign applied to every field, checked while the macro
// expands and written as a `::kairon::UtcOffset` constant.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>

#include "adt/expected.hpp"
#include "error.hpp"
#include "host/peekable_tokens.hpp"

namespace kairon_macros::offset {

struct Offset {
  std::int8_t hours;
  std::int8_t minutes;
  std::int8_t seconds;
  friend bool operator==(const Offset&, const Offset&) = default;
};

// Reads exactly the tokens of one offset and leaves the rest.
[[nodiscard]] Expected<Offset> parse(PeekableTokens& tokens);

// The offset as one brace block, each field with the sign applied:
//   { const OFFSET: ::kairon::UtcOffset =
//         unsafe { ::kairon::UtcOffset::__from_hms_unchecked(H, M, S,) }; OFFSET }
// The block, appended to `stream` in place.
void append_to(Offset offset, TokenStream& stream);

}  // namespace kairon_macros::offset
