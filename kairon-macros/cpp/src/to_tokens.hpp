//===- to_tokens.hpp - Values written as output tokens ----------*- C++ -*-===//
//
// How a value becomes generated code. A type is `ToTokenTree` when an
// `into_token_tree(T)` overload makes it exactly one tree, and
// `ToTokenStream` when `append_to(T, TokenStream&)` appends its tokens; every
// `ToTokenTree` type is also `ToTokenStream`.
//
// `Tokens` builds templates under the conventions of all generated code:
// identifiers carry the mixed-site span; `::` is a joint `:` then an alone
// `:`; every other mark stands alone; groups, marks and literals keep the
// host's default span; integers are unsuffixed literals.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "adt/string_view.hpp"
#include "host/token.hpp"

namespace kairon_macros {

// A value known to be 1 to 65535 (`NonZero<u16>`).
class NonZeroU16 {
 public:
  // `value` must not be 0.
  static constexpr NonZeroU16 new_unchecked(std::uint16_t value) noexcept {
    return NonZeroU16(value);
  }
  [[nodiscard]] constexpr std::uint16_t get() const noexcept { return value_; }
  friend constexpr bool operator==(NonZeroU16, NonZeroU16) noexcept = default;

 private:
  constexpr explicit NonZeroU16(std::uint16_t value) noexcept : value_(value) {}
  std::uint16_t value_;
};

// The plain values as one tree, for tests: defined beside the core
// (core_extra/values_as_trees.cpp); the macros write them with `append_to`.
[[nodiscard]] TokenTree into_token_tree(bool value);
[[nodiscard]] TokenTree into_token_tree(std::int8_t value);
[[nodiscard]] TokenTree into_token_tree(std::uint8_t value);
[[nodiscard]] TokenTree into_token_tree(std::uint16_t value);
[[nodiscard]] TokenTree into_token_tree(std::int32_t value);
[[nodiscard]] TokenTree into_token_tree(std::uint32_t value);
// `{ unsafe { ::core::num::NonZeroU16::new_unchecked(N) } }`
[[nodiscard]] TokenTree into_token_tree(NonZeroU16 value);
// An identifier or a literal as a tree, and a stream appended whole, for
// tests and tools: defined beside the core (core_extra/host/token_builders.cpp).
[[nodiscard]] TokenTree into_token_tree(Ident value);
[[nodiscard]] TokenTree into_token_tree(Literal value);

template <class T,
          std::enable_if_t<std::is_same_v<decltype(into_token_tree(std::declval<T>())), TokenTree>,
                           int> = 0>
void append_to(T value, TokenStream& stream) {
  stream.push(into_token_tree(std::move(value)));
}

// Appends the stream's trees in order, without an enclosing group (for
// tests and tools, core_extra/host/token_builders.cpp).
void append_to(TokenStream value, TokenStream& stream);

// The integers' single literal, written without making the tree first.
inline void append_to(std::int8_t value, TokenStream& stream) {
  stream.push_literal(Literal::i8_unsuffixed(value));
}
inline void append_to(std::uint8_t value, TokenStream& stream) {
  stream.push_literal(Literal::u8_unsuffixed(value));
}
inline void append_to(std::uint16_t value, TokenStream& stream) {
  stream.push_literal(Literal::u16_unsuffixed(value));
}
inline void append_to(std::int32_t value, TokenStream& stream) {
  stream.push_literal(Literal::i32_unsuffixed(value));
}
inline void append_to(std::uint32_t value, TokenStream& stream) {
  stream.push_literal(Literal::u32_unsuffixed(value));
}

template <class T>
concept ToTokenStream = requires(T value, TokenStream& stream) {
  append_to(std::move(value), stream);
};

// Builder of generated code; every call appends to the end.
class Tokens {
 public:
  Tokens() = default;
  // A builder that writes at the end of `stream` (take it back with
  // `into_stream`): nested code is written in place, never built apart and
  // copied into its enclosing group.
  explicit Tokens(TokenStream stream) noexcept : stream_(std::move(stream)) {}

  // An identifier or keyword with the mixed-site span.
  Tokens& ident(StringView name) {
    stream_.push_ident(name, Span::mixed_site());
    return *this;
  }
  // A punctuation mark with alone spacing.
  Tokens& punct(char ch) {
    stream_.push_punct(ch, Spacing::Alone);
    return *this;
  }
  // A punctuation mark with joint spacing (the apostrophe of a lifetime).
  Tokens& joint(char ch) {
    stream_.push_punct(ch, Spacing::Joint);
    return *this;
  }
  // `::`: a joint `:` then an alone `:`.
  Tokens& path_sep() {
    stream_.push_punct(':', Spacing::Joint);
    stream_.push_punct(':', Spacing::Alone);
    return *this;
  }
  // An absolute path: `::` before every segment, as in `::kairon::Date`.
  Tokens& path(std::initializer_list<StringView> segments);
  // A group of the tokens of `inner`, taken by value: pass a temporary, as
  // in `.parens(Tokens().append(x))`, or move a builder in.
  Tokens& group(Delimiter delimiter, Tokens inner);
  Tokens& parens(Tokens inner) { return group(Delimiter::Parenthesis, std::move(inner)); }
  Tokens& braces(Tokens inner) { return group(Delimiter::Brace, std::move(inner)); }
  Tokens& brackets(Tokens inner) { return group(Delimiter::Bracket, std::move(inner)); }
  // The same group written in place: `open`, its tokens, then `close`,
  // without building the content apart first (for outputs of any size).
  Tokens& open(Delimiter delimiter);
  Tokens& close();
  // A value, through its `append_to`.
  template <ToTokenStream T>
  Tokens& append(T value) {
    append_to(std::move(value), stream_);
    return *this;
  }

  // The tokens built so far; the builder is left empty.
  [[nodiscard]] TokenStream into_stream() { return std::move(stream_); }
  // The tokens as one brace group (a value macro's whole output); the
  // builder is left empty.
  [[nodiscard]] TokenTree into_brace_group();

 private:
  TokenStream stream_;
};

}  // namespace kairon_macros
