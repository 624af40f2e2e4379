//===- reading.hpp - Reading the input tokens -------------------*- C++ -*-===//
//
// The operations through which every parser reads its tokens, each
// returning the span of what it read so that later range checks can place
// their errors.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "adt/expected.hpp"
#include "adt/optional.hpp"
#include "adt/static_text.hpp"
#include "adt/string.hpp"
#include "adt/string_view.hpp"
#include "error.hpp"
#include "host/peekable_tokens.hpp"

namespace kairon_macros::reading {

// A number type `consume_number` reads.
template <class N>
concept Number = std::is_same_v<N, std::int32_t> || std::is_same_v<N, std::uint16_t> ||
    std::is_same_v<N, std::uint8_t> || std::is_same_v<N, std::int8_t> || std::is_same_v<N, double>;

// A number read from the input, with the span of its literal. (Not a
// `std::pair`: its constructors are templates that every pair of types
// instantiates.)
template <class N>
struct SpannedNumber {
  Span span;
  N value;
};

// What `consume_number` does for its integer types, from `min` to `max`
// (with a `-` sign only where `min` is negative), and for `double`: one
// function each, whatever the type the caller wants.
[[nodiscard]] Expected<SpannedNumber<std::int64_t>> consume_integer(StaticText component_name,
                                                                    std::int64_t min,
                                                                    std::int64_t max,
                                                                    PeekableTokens& tokens);
[[nodiscard]] Expected<SpannedNumber<double>> consume_decimal(StaticText component_name,
                                                              PeekableTokens& tokens);

// Takes the next tree, which must be a literal whose text, without its
// underscores, is a number of type N. A tree that is not a literal stays
// consumed in the `TokenUnexpected` error; a literal that does not parse
// gives `ComponentInvalid` with the literal's text as written.
template <Number N>
[[nodiscard]] Expected<SpannedNumber<N>> consume_number(StaticText component_name,
                                                        PeekableTokens& tokens) {
  if constexpr (std::is_same_v<N, double>) {
    return consume_decimal(component_name, tokens);
  } else {
    constexpr bool is_signed = static_cast<N>(-1) < static_cast<N>(0);
    constexpr int bits = 8 * static_cast<int>(sizeof(N)) - (is_signed ? 1 : 0);
    constexpr std::int64_t max = (std::int64_t{1} << bits) - 1;
    Expected<SpannedNumber<std::int64_t>> integer =
        consume_integer(component_name, is_signed ? -max - 1 : 0, max, tokens);
    if (!integer) return std::move(integer).error();
    return SpannedNumber<N>{integer->span, static_cast<N>(integer->value)};
  }
}

// Consumes a punctuation mark equal to `ch`, whatever its spacing; anything
// else stays in place and is reported as `TokenUnexpected`.
[[nodiscard]] Expected<Span> consume_punct(char ch, PeekableTokens& tokens);

// The probes of optional syntax: each consumes the token and gives its span
// only when it is the one asked for, and otherwise takes nothing and builds
// nothing (no error, no copy of the token).
[[nodiscard]] Optional<Span> next_if_punct(char ch, PeekableTokens& tokens);
[[nodiscard]] Optional<Span> next_if_any_ident(std::initializer_list<StringView> accepted,
                                               PeekableTokens& tokens);

// The rest of the input, which must be exactly one literal (of any kind,
// not yet decoded), as its tree.
[[nodiscard]] Expected<TokenTree> take_last_literal(PeekableTokens& tokens);

}  // namespace kairon_macros::reading
