//===- reading.cpp - Reading the input tokens -----------------------------===//
#include "reading.hpp"

#include <limits>

#include "adt/internal_error.hpp"
#include "adt/optional.hpp"
#include "adt/string.hpp"
#include "decimal.hpp"
#include "string_literal/decode.hpp"

namespace kairon_macros::reading {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

String without_underscores(StringView text) {
  String out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '_') out += c;
  }
  return out;
}

// integer := ('+' | '-')? digit+   ('-' only for signed types), with `_`
// anywhere, read where it stands.
template <class N>
Optional<N> parse_integer(StringView text) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == '_') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || (std::is_signed_v<N> && text[at] == '-'))) {
    negative = text[at] == '-';
    ++at;
  }
  // Beyond any value of the types read, and far from overflowing.
  constexpr std::uint64_t kBeyond = std::uint64_t{1} << 40;
  std::uint64_t magnitude = 0;
  bool digits = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '_') continue;
    if (!is_digit(c)) return none;
    digits = true;
    if (magnitude < kBeyond) magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (!digits) return none;
  using Limits = std::numeric_limits<N>;
  if (negative) {
    const auto limit = static_cast<std::uint64_t>(-static_cast<std::int64_t>(Limits::min()));
    if (magnitude > limit) return none;
    return static_cast<N>(-static_cast<std::int64_t>(magnitude));
  }
  if (magnitude > static_cast<std::uint64_t>(Limits::max())) return none;
  return static_cast<N>(magnitude);
}

template <class N>
Optional<N> parse_number(StringView text) {
  if constexpr (std::is_same_v<N, double>) {
    return decimal::to_double(without_underscores(text));
  } else {
    return parse_integer<N>(text);
  }
}

}  // namespace

template <Number N>
Expected<std::pair<Span, N>> consume_number(StaticText component_name, PeekableTokens& tokens) {
  // Read through `peek`, then consumed: the literal's text is a view into
  // the input's bytes and stays valid.
  const TokenTree* tree = tokens.peek();
  if (tree == nullptr) return Error::input_ended();
  const Literal* literal = tree->as_literal();
  if (literal == nullptr) {
    Error error = Error::token_unexpected(*tree);
    tokens.skip();
    return error;
  }
  const Span span = literal->span();
  const StringView text = literal->to_string();
  tokens.skip();
  if (Optional<N> number = parse_number<N>(text)) return std::pair<Span, N>(span, *number);
  return Error::component_invalid(component_name, String(text), span, span);
}

template Expected<std::pair<Span, std::int32_t>> consume_number(StaticText, PeekableTokens&);
template Expected<std::pair<Span, std::uint16_t>> consume_number(StaticText, PeekableTokens&);
template Expected<std::pair<Span, std::uint8_t>> consume_number(StaticText, PeekableTokens&);
template Expected<std::pair<Span, std::int8_t>> consume_number(StaticText, PeekableTokens&);
template Expected<std::pair<Span, double>> consume_number(StaticText, PeekableTokens&);

Optional<Span> next_if_punct(char ch, PeekableTokens& tokens) {
  const TokenTree* tree = tokens.peek();
  const Punct* punct = tree != nullptr ? tree->as_punct() : nullptr;
  if (punct == nullptr || !(*punct == ch)) return none;
  const Span span = punct->span();
  tokens.skip();
  return span;
}

Optional<Span> next_if_any_ident(std::initializer_list<StringView> accepted,
                                 PeekableTokens& tokens) {
  const TokenTree* tree = tokens.peek();
  const Ident* ident = tree != nullptr ? tree->as_ident() : nullptr;
  if (ident == nullptr) return none;
  for (StringView text : accepted) {
    if (ident->text() == text) {
      const Span span = ident->span();
      tokens.skip();
      return span;
    }
  }
  return none;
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

Expected<Span> consume_punct(char ch, PeekableTokens& tokens) {
  if (Optional<Span> span = next_if_punct(ch, tokens)) return *span;
  return not_found(tokens);
}

Expected<TokenTree> take_last_literal(PeekableTokens& tokens) {
  Optional<TokenTree> first = tokens.next();
  Optional<TokenTree> second = tokens.next();
  if (!first) return Error::string_expected();
  if (second) return Error::token_unexpected(std::move(*second));
  if (first->as_literal() == nullptr) return Error::string_expected(first->span(), first->span());
  return std::move(*first);
}

}  // namespace kairon_macros::reading
