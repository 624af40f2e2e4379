//===- offset.cpp - offset! -----------------------------------------------===//
//
// Reads a UTC offset (`UTC`, `+1`, `-5:30`, `+23:59:59`), tests its fields
// as written, applies the one sign to each of them, and writes the result as
// a `::kairon::UtcOffset` constant built by the runtime's unchecked
// constructor.
//
//===----------------------------------------------------------------------===//
#include "offset.hpp"

#include "adt/optional.hpp"
#include "adt/string.hpp"
#include "adt/string_view.hpp"
#include "calendar/convert.hpp"
#include "fixed_pieces.hpp"
#include "reading.hpp"
#include "value_constant.hpp"

namespace kairon_macros::offset {

namespace {

using kairon_calendar::Minute;
using kairon_calendar::Second;

// Hours an offset may reach either side of UTC.
constexpr std::int8_t kMaxHours = 25;

// One field of an offset as written, before the sign is applied.
struct Field {
  std::int8_t value = 0;
  Span span = Span::mixed_site();
};

// The tokens of one signed offset as read.
struct RawOffset {
  std::int8_t sign = 1;
  Field hours;
  Field minutes;
  Field seconds;
};

// sign := '+' | '-'
[[nodiscard]] Expected<std::int8_t> read_sign(PeekableTokens& tokens) {
  if (reading::next_if_punct('+', tokens)) return std::int8_t{1};
  if (reading::next_if_punct('-', tokens)) return std::int8_t{-1};
  Optional<TokenTree> found = tokens.next();
  if (!found) return Error::component_missing("sign");
  return Error::token_unexpected(std::move(*found));
}

// field := number
[[nodiscard]] Expected<Field> read_field(StaticText name, PeekableTokens& tokens) {
  auto number = reading::consume_number<std::int8_t>(name, tokens);
  if (!number) return std::move(number).error();
  return Field{number->value, number->span};
}

// signed-offset := sign hours (':' minutes (':' seconds)?)?
[[nodiscard]] Expected<RawOffset> read_signed_offset(PeekableTokens& tokens) {
  RawOffset raw;
  auto sign = read_sign(tokens);
  if (!sign) return std::move(sign).error();
  raw.sign = *sign;

  auto hours = read_field("hour", tokens);
  if (!hours) return std::move(hours).error();
  raw.hours = *hours;
  if (!reading::next_if_punct(':', tokens)) return raw;

  auto minutes = read_field("minute", tokens);
  if (!minutes) return std::move(minutes).error();
  raw.minutes = *minutes;
  if (!reading::next_if_punct(':', tokens)) return raw;

  auto seconds = read_field("second", tokens);
  if (!seconds) return std::move(seconds).error();
  raw.seconds = *seconds;
  return raw;
}

// A field as written must lie in 0..=max. The sign token carries the sign,
// so a number token whose own text is negative (only another macro can make
// one) is rejected as well.
[[nodiscard]] Expected<void> check_field(StaticText name, Field field, std::int8_t max) {
  if (field.value >= 0 && field.value <= max) return {};
  return Error::component_invalid(name, String::from_integer(field.value), field.span, field.span);
}

}  // namespace

Expected<Offset> parse(PeekableTokens& tokens) {
  if (reading::next_if_any_ident({"utc", "UTC"}, tokens)) return Offset{0, 0, 0};

  auto raw = read_signed_offset(tokens);
  if (!raw) return std::move(raw).error();

  if (auto hours = check_field("hour", raw->hours, kMaxHours); !hours) {
    return std::move(hours).error();
  }
  if (auto minutes = check_field("minute", raw->minutes, std::int8_t(Minute::per() - 1));
      !minutes) {
    return std::move(minutes).error();
  }
  if (auto seconds = check_field("second", raw->seconds, std::int8_t(Second::per() - 1));
      !seconds) {
    return std::move(seconds).error();
  }

  // Every field is in 0..=59 here, so no product overflows.
  auto apply = [sign = raw->sign](Field field) { return std::int8_t(sign * field.value); };
  return Offset{apply(raw->hours), apply(raw->minutes), apply(raw->seconds)};
}

void append_to(Offset offset, TokenStream& stream) {
  append_constant(stream, fixed_pieces::kOffsetStart, fixed_pieces::kOffsetEnd, offset.hours,
                  offset.minutes, offset.seconds);
}

}  // namespace kairon_macros::offset
