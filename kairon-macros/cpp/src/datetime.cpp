//===- datetime.cpp - datetime! -------------------------------------------===//
//
// Reads a date, a time and an optional offset on one token sequence with the
// parsers of `date!`, `time!` and `offset!`, and writes a
// `::kairon::PrimitiveDateTime` constant around their blocks, or an
// `::kairon::OffsetDateTime` one when an offset is given.
//
//===----------------------------------------------------------------------===//
#include "datetime.hpp"

#include <optional>

#include "to_tokens.hpp"

namespace kairon_macros::datetime {

namespace {

// offset := signed-offset | 'utc' | 'UTC' | <end of input>
//
// Only an input that ends where the offset would begin means "no offset".
// An offset that is begun and left unfinished (`+`, `+5:`) is an error like
// any other.
[[nodiscard]] Expected<std::optional<offset::Offset>> read_offset(PeekableTokens& tokens) {
  if (tokens.peek() == nullptr) return std::optional<offset::Offset>();
  auto parsed = offset::parse(tokens);
  if (!parsed) return std::move(parsed).error();
  return std::optional<offset::Offset>(*parsed);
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

// The block's content, written front to back at the end of `block`; the
// date, time and offset constants go in place.
void append_body(Tokens& block, DateTime value) {
  const bool has_offset = value.offset.has_value();
  block.ident("const")
      .ident("DATE_TIME")
      .punct(':')
      .path({"kairon", has_offset ? "OffsetDateTime" : "PrimitiveDateTime"})
      .punct('=')
      .path({"kairon", "PrimitiveDateTime", "new"})
      .open(Delimiter::Parenthesis)
      .append(value.date)
      .punct(',')
      .append(value.time)
      .punct(',')
      .close();
  if (has_offset) {
    block.punct('.')
        .ident("assume_offset")
        .open(Delimiter::Parenthesis)
        .append(*value.offset)
        .close();
  }
  block.punct(';').ident("DATE_TIME");
}

}  // namespace

TokenTree into_token_tree(DateTime value) {
  Tokens block;
  append_body(block, value);
  return block.into_brace_group();
}

void append_to(DateTime value, TokenStream& stream) {
  Tokens block = Tokens::appending_to(stream);
  block.open(Delimiter::Brace);
  append_body(block, value);
  block.close();
}

}  // namespace kairon_macros::datetime
