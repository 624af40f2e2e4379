//===- helpers/mod.cpp - Reading the input; date helpers ------------------===//
#include "helpers/mod.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <system_error>

#include "helpers/decimal.hpp"
#include "helpers/string.hpp"
#include "host/internal_error.hpp"
#include "util.hpp"

namespace kairon_macros::helpers {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The separators are dropped before parsing because the number parsers get plain digits: `1_000`
// is read as 1000.
std::string without_underscores(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '_') out += c;
  }
  return out;
}

// integer := ('+' | '-')? digit+   ('-' only for signed types)
template <class N>
std::optional<N> parse_integer(std::string_view text) {
  bool negative = false;
  // A minus is taken only for signed types. For an unsigned type it stays in the text and the
  // digit check below turns the whole number down.
  if (!text.empty() && (text.front() == '+' || (std::is_signed_v<N> && text.front() == '-'))) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // An empty text, or a sign with nothing after it, is no number.
  if (text.empty()) return std::nullopt;
  // Every character must be a digit, so a literal with a suffix or a radix prefix, such as `5u8`
  // or `0x10`, is refused as a whole.
  for (char c : text) {
    if (!is_digit(c)) return std::nullopt;
  }
  std::uint64_t magnitude = 0;
  // The magnitude is read without its sign in 64 bits; a value too large even for that comes back
  // as an error in `ec`.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  using Limits = std::numeric_limits<N>;
  if (negative) {
    // Widening before the negation keeps the lowest value representable: for `int8_t`, -128
    // becomes the limit 128, so 128 passes after a minus while 129 does not. `N` must be narrower
    // than 64 bits, since negating the lowest `int64_t` would overflow.
    const auto limit = static_cast<std::uint64_t>(-static_cast<std::int64_t>(Limits::min()));
    if (magnitude > limit) return std::nullopt;
    return static_cast<N>(-static_cast<std::int64_t>(magnitude));
  }
  if (magnitude > static_cast<std::uint64_t>(Limits::max())) return std::nullopt;
  return static_cast<N>(magnitude);
}

// The branch is chosen at compile time, so `parse_integer` is not instantiated for `double`, whose
// `numeric_limits` minimum is the smallest positive normal value and not the lowest one.
template <class N>
std::optional<N> parse_number(std::string_view text) {
  if constexpr (std::is_same_v<N, double>) {
    return decimal::to_double(text);
  } else {
    return parse_integer<N>(text);
  }
}

}  // namespace

// Takes one token from the input whether or not it turns out to be a number; callers cannot try
// another reading of it after a failure.
template <Number N>
Expected<std::pair<Span, N>> consume_number(StaticText component_name, PeekableTokens& tokens) {
  std::optional<TokenTree> tree = tokens.next();
  if (!tree) return Error::input_ended();
  const Literal* literal = tree->as_literal();
  if (literal == nullptr) return Error::token_unexpected(std::move(*tree));

  const Span span = literal->span();
  // The text is kept as written, underscores included, for the error below; only the parser sees
  // the stripped copy.
  std::string text = literal->to_string();
  if (std::optional<N> number = parse_number<N>(without_underscores(text))) {
    return std::pair<Span, N>(span, *number);
  }
  return Error::component_invalid(component_name, std::move(text), span, span);
}

// The template's body is in this source file, so other files can link only against the types
// instantiated here. A new number type needs its own line.
template Expected<std::pair<Span, std::int32_t>> consume_number(StaticText, PeekableTokens&);
template Expected<std::pair<Span, std::uint16_t>> consume_number(StaticText, PeekableTokens&);
template Expected<std::pair<Span, std::uint8_t>> consume_number(StaticText, PeekableTokens&);
template Expected<std::pair<Span, std::int8_t>> consume_number(StaticText, PeekableTokens&);
template Expected<std::pair<Span, double>> consume_number(StaticText, PeekableTokens&);

// Looks at the next token and removes it only on a match, so after an empty result the same token
// is still there for the next attempt.
std::optional<Span> next_if_punct(char ch, PeekableTokens& tokens) {
  const TokenTree* tree = tokens.peek();
  const Punct* punct = tree != nullptr ? tree->as_punct() : nullptr;
  if (punct == nullptr || !(*punct == ch)) return std::nullopt;
  // The span is read before `next()` because `punct` points into the token that the call takes out
  // of the input.
  const Span span = punct->span();
  (void)tokens.next();
  return span;
}

std::optional<Span> next_if_any_ident(std::initializer_list<std::string_view> accepted,
                                      PeekableTokens& tokens) {
  const TokenTree* tree = tokens.peek();
  const Ident* ident = tree != nullptr ? tree->as_ident() : nullptr;
  if (ident == nullptr) return std::nullopt;
  for (std::string_view text : accepted) {
    if (ident->text() == text) {
      const Span span = ident->span();
      (void)tokens.next();
      return span;
    }
  }
  return std::nullopt;
}

namespace {

// The error of a required token that is not there: the end of the input,
// or a copy of the tree that stands in its place (it stays in the input).
Error not_found(const PeekableTokens& tokens) {
  const TokenTree* tree = tokens.peek();
  if (tree == nullptr) return Error::input_ended();
  return Error::token_unexpected(*tree);
}

}  // namespace

// A mismatch leaves the token in place, which is what lets `not_found` peek at the same token to
// report it.
Expected<Span> consume_punct(char ch, PeekableTokens& tokens) {
  if (std::optional<Span> span = next_if_punct(ch, tokens)) return *span;
  return not_found(tokens);
}

Expected<Span> consume_any_ident(std::initializer_list<std::string_view> accepted,
                                 PeekableTokens& tokens) {
  if (std::optional<Span> span = next_if_any_ident(accepted, tokens)) return *span;
  return not_found(tokens);
}

Expected<std::pair<Span, std::string>> get_string_literal(PeekableTokens tokens) {
  std::optional<TokenTree> first = tokens.next();
  std::optional<TokenTree> second = tokens.next();
  if (!first) return Error::string_expected();
  // An extra token is reported before the first one is checked: for `1 2` the error names the `2`,
  // not the missing string.
  if (second) return Error::token_unexpected(std::move(*second));
  if (const Literal* literal = first->as_literal()) return string::parse(*literal);
  return Error::string_expected(first->span(), first->span());
}

namespace {

// Lengths for a common year; the leap day is added by `days_in_year_month`.
constexpr std::array<std::uint8_t, 12> kDaysInMonth = {31, 28, 31, 30, 31, 30,
                                                       31, 31, 30, 31, 30, 31};
// Running sums of the table above for a common year: March has 31 + 28 = 59 days before it.
constexpr std::array<std::uint16_t, 12> kDaysBeforeMonth = {0,   31,  59,  90,  120, 151,
                                                            181, 212, 243, 273, 304, 334};

// The table index of `month`; a month outside 1..12 breaks the callers'
// precondition.
std::size_t month_index(std::uint8_t month) {
  // Month 0 wraps round to the largest `size_t` here, so the message below computes the index
  // again in a signed type and shows -1.
  const std::size_t index = static_cast<std::size_t>(month) - 1;
  if (month == 0 || index >= kDaysInMonth.size()) {
    panic("index out of bounds: the len is 12 but the index is " +
          std::to_string(static_cast<long long>(month) - 1));
  }
  return index;
}

// Division rounding down, where C++ rounds towards zero: -1 / 4 gives 0 and is corrected to -1.
// `jan_weekday` needs this for years before 1.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

std::uint8_t days_in_year_month(std::int32_t year, std::uint8_t month) {
  const std::size_t index = month_index(month);
  return kDaysInMonth[index] + (month == 2 && kairon_calendar::is_leap_year(year) ? 1 : 0);
}

// The leap day counts only from March on: 1 March 2024 is 59 + 1 + 1 = day 61. `day` is not
// checked against the month's length.
std::pair<std::int32_t, std::uint16_t> ymd_to_yo(std::int32_t year, std::uint8_t month,
                                                 std::uint8_t day) {
  const std::size_t index = month_index(month);
  const std::uint16_t leap = month > 2 && kairon_calendar::is_leap_year(year) ? 1 : 0;
  return {year, static_cast<std::uint16_t>(kDaysBeforeMonth[index] + leap + day)};
}

// Weekday of a day of the year, 0 for Monday to 6 for Sunday, from the days elapsed in the
// Gregorian calendar. For 4 January 2024: 4 + 2023 + 505 - 20 + 5 + 6 = 2523, and 2523 % 7 = 3, a
// Thursday.
std::uint8_t jan_weekday(std::int32_t year, std::int32_t ordinal) noexcept {
  const std::int64_t y = static_cast<std::int64_t>(year) - 1;
  const std::int64_t days =
      ordinal + y + floor_div(y, 4) - floor_div(y, 100) + floor_div(y, 400) + 6;
  std::int64_t r = days % 7;
  // The remainder of a negative count is negative in C++; adding 7 brings it back into 0..6.
  if (r < 0) r += 7;
  return static_cast<std::uint8_t>(r);
}

std::pair<std::int32_t, std::uint16_t> ywd_to_yo(std::int32_t year, std::uint8_t week,
                                                 std::uint8_t weekday) noexcept {
  // 4 January always lies in ISO week 1, so its weekday fixes where that week starts.
  const std::int32_t j = jan_weekday(year, 4);
  // `weekday` runs from 1 for Monday to 7. Week 1, Monday of 2024 gives 7 + 1 - (3 + 4) = 1, so 1
  // January.
  const std::int32_t n = 7 * week + weekday - (j + 4);
  // Week 1 can begin in the previous year: its Monday in 2025 gives 8 - (5 + 4) = -1, which
  // becomes day 366 - 1 = 365 of 2024. Zero is that year's last day.
  if (n <= 0) {
    return {year - 1, static_cast<std::uint16_t>(n + kairon_calendar::days_in_year(year - 1))};
  }
  const std::int32_t length = kairon_calendar::days_in_year(year);
  // The last week can run into the next year: week 53, Sunday of 2020 gives 378 - 9 = 369, which
  // is day 3 of 2021.
  if (n > length) return {year + 1, static_cast<std::uint16_t>(n - length)};
  return {year, static_cast<std::uint16_t>(n)};
}

}  // namespace kairon_macros::helpers
