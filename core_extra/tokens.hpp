//===- tokens.hpp - Values as single trees, and a builder -------*- C++ -*-===//
//
// What tests and tools build generated code with, and the macros never do
// (they write their output in place, `to_tokens.hpp`): a value made into
// exactly one tree, `into_token_tree(T)`, which also makes it
// `ToTokenStream`; a stream appended whole; and `Tokens`, a builder of
// templates under the conventions of all generated code.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <utility>

#include "adt/string_view.hpp"
#include "host/token.hpp"
#include "to_tokens.hpp"

namespace kairon_macros {

// The plain values as one tree (core_extra/values_as_trees.cpp).
[[nodiscard]] TokenTree into_token_tree(bool value);
[[nodiscard]] TokenTree into_token_tree(std::int8_t value);
[[nodiscard]] TokenTree into_token_tree(std::uint8_t value);
[[nodiscard]] TokenTree into_token_tree(std::uint16_t value);
[[nodiscard]] TokenTree into_token_tree(std::int32_t value);
[[nodiscard]] TokenTree into_token_tree(std::uint32_t value);
[[nodiscard]] TokenTree into_token_tree(NonZeroU16 value);
// An identifier or a literal as a tree.
[[nodiscard]] TokenTree into_token_tree(Ident value);
[[nodiscard]] TokenTree into_token_tree(Literal value);

template <class T,
          std::enable_if_t<std::is_same_v<decltype(into_token_tree(std::declval<T>())), TokenTree>,
                           int> = 0>
void append_to(T value, TokenStream& stream) {
  stream.push(into_token_tree(std::move(value)));
}

// Appends the stream's trees in order, without an enclosing group.
void append_to(TokenStream value, TokenStream& stream);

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
  // A value, through its `append_to`.
  template <ToTokenStream T>
  Tokens& append(T value) {
    append_to(std::move(value), stream_);
    return *this;
  }

  // The tokens built so far; the builder is left empty.
  [[nodiscard]] TokenStream into_stream() { return std::move(stream_); }
  // The tokens as one brace group; the builder is left empty.
  [[nodiscard]] TokenTree into_brace_group();

 private:
  TokenStream stream_;
};

}  // namespace kairon_macros
