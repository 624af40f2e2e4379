//===- datetime.cpp - datetime! -------------------------------------------===//
//
// Reads a date, a time and an optional offset on one token sequence with the
// parsers of `date!`, `time!` and `offset!`, and writes a
// `::kairon::PrimitiveDateTime` constant around their blocks, or an
// `::kairon::OffsetDateTime` one when an offset is given.
//
//===----------------------------------------------------------------------===//
#include "datetime.hpp"

#include "adt/optional.hpp"
#include "fixed_pieces.hpp"
#include "to_tokens.hpp"
#include "value_constant.hpp"

namespace kairon_macros::datetime {

namespace {

// offset := signed-offset | 'utc' | 'UTC' | <end of input>
//
// Only an input that ends where the offset would begin means "no offset".
// An offset that is begun and left unfinished (`+`, `+5:`) is an error like
// any other.
[[nodiscard]] Expected<Optional<offset::Offset>> read_offset(PeekableTokens& tokens) {
  if (tokens.peek() == nullptr) return Optional<offset::Offset>();
  auto parsed = offset::parse(tokens);
  if (!parsed) return std::move(parsed).error();
  return Optional<offset::Offset>(*parsed);
}

}  // namespace

Expected<DateTime> parse(PeekableTokens& tokens) {
  auto date = date::parse(tokens);
  if (!date) return std::move(date).error();
  auto time = time::parse(tokens);
  if (!time) return std::move(time).error();
  auto offset = read_offset(tokens);
  if (!offset) return std::move(offset).error();

  if (const TokenTree* leftover = tokens.peek()) return Error::token_unexpected(*leftover);
  return DateTime{*date, *time, *offset};
}

// Written front to back into the stream; the date, time and offset blocks
// go in place.
void append_to(DateTime value, TokenStream& stream) {
  stream.append_fixed(value.offset ? fixed_pieces::kOffsetDateTimeStart
                                   : fixed_pieces::kPrimitiveDateTimeStart);
  date::append_to(value.date, stream);
  stream.push_punct(',', Spacing::Alone);
  time::append_to(value.time, stream);
  stream.push_punct(',', Spacing::Alone);
  if (value.offset) {
    stream.append_fixed(fixed_pieces::kAssumeOffset);
    offset::append_to(*value.offset, stream);
  }
  stream.append_fixed(fixed_pieces::kDateTimeEnd);
}

}  // namespace kairon_macros::datetime
