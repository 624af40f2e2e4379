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
#include "host/wire_writer.hpp"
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

namespace {

// `{ const DATE_TIME: ::kairon::TYPE = ::kairon::PrimitiveDateTime::new(`
consteval wire::FixedRecords<128> date_time_start(StringView type) {
  wire::FixedRecords<128> start;
  start.open(Delimiter::Brace)
      .ident("const")
      .ident("DATE_TIME")
      .punct(':')
      .path({"kairon", type})
      .punct('=')
      .path({"kairon", "PrimitiveDateTime", "new"})
      .open(Delimiter::Parenthesis);
  return start;
}
// `).assume_offset(`
consteval wire::FixedRecords<32> assume_offset() {
  wire::FixedRecords<32> records;
  records.close().punct('.').ident("assume_offset").open(Delimiter::Parenthesis);
  return records;
}
// `); DATE_TIME }`
consteval wire::FixedRecords<16> date_time_end() {
  wire::FixedRecords<16> records;
  records.close().punct(';').ident("DATE_TIME").close();
  return records;
}

constexpr wire::FixedRecords<128> kPrimitiveStart = date_time_start("PrimitiveDateTime");
constexpr wire::FixedRecords<128> kOffsetStart = date_time_start("OffsetDateTime");
constexpr wire::FixedRecords<32> kAssumeOffset = assume_offset();
constexpr wire::FixedRecords<16> kDateTimeEnd = date_time_end();

}  // namespace

// Written front to back into the stream; the date, time and offset blocks
// go in place.
void append_to(DateTime value, TokenStream& stream) {
  stream.append_fixed(value.offset ? kOffsetStart : kPrimitiveStart);
  date::append_to(value.date, stream);
  stream.push_punct(',', Spacing::Alone);
  time::append_to(value.time, stream);
  stream.push_punct(',', Spacing::Alone);
  if (value.offset) {
    stream.append_fixed(kAssumeOffset);
    offset::append_to(*value.offset, stream);
  }
  stream.append_fixed(kDateTimeEnd);
}

}  // namespace kairon_macros::datetime
