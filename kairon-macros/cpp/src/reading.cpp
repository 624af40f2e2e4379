//===- reading.cpp - Reading the input tokens -----------------------------===//
#include "reading.hpp"

#include "adt/internal_error.hpp"
#include "adt/optional.hpp"
#include "adt/string.hpp"
#include "decimal.hpp"
#include "string_literal/decode.hpp"

namespace kairon_macros::reading {

namespace {

String without_underscores(StringView text) {
  String out;
  out.reserve(text.size());
  for (char c : text) {
    if (c != '_') out += c;
  }
  return out;
}

// integer := ('+' | '-')? digit+   ('-' only where `min` is negative), with
// `_` anywhere, read where it stands.
Optional<std::int64_t> parse_integer(StringView text, std::int64_t min, std::int64_t max) {
  std::size_t at = 0;
  while (at < text.size() && text[at] == '_') ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || (min < 0 && text[at] == '-'))) {
    negative = text[at] == '-';
    ++at;
  }
  // Beyond any value of the types read, and far from overflowing.
  constexpr std::uint64_t kBeyond = std::uint64_t{1} << 40;
  std::uint64_t magnitude = 0;
  const std::size_t first = at;
  std::size_t underscores = 0;
  for (; at < text.size(); ++at) {
    const auto digit = static_cast<unsigned char>(text[at] - '0');
    if (digit > 9) {
      if (text[at] != '_') return none;
      ++underscores;
    } else if (magnitude < kBeyond) {
      magnitude = magnitude * 10 + digit;
    }
  }
  if (at - first == underscores) return none;
  if (negative) {
    if (magnitude > static_cast<std::uint64_t>(-min)) return none;
    return -static_cast<std::int64_t>(magnitude);
  }
  if (magnitude > static_cast<std::uint64_t>(max)) return none;
  return static_cast<std::int64_t>(magnitude);
}

// The error of a number that is not a literal: the end of the input, or
// the tree in its place, which stays consumed.
Error not_a_literal(PeekableTokens& tokens) {
  const TokenTree* tree = tokens.peek();
  if (tree == nullptr) return Error::input_ended();
  Error error = Error::token_unexpected(*tree);
  tokens.skip();
  return error;
}

Error invalid_number(StaticText component_name, StringView text, Span span) {
  return Error::component_invalid(component_name, String(text), span, span);
}

// Consumes the next tree when it is a literal, giving its span and text;
// leaves the tokens as they are when it is not.
inline bool take_literal(PeekableTokens& tokens, Span& span, StringView& text) {
  const TokenTree* tree = tokens.peek();
  const Literal* literal = tree != nullptr ? tree->as_literal() : nullptr;
  if (literal == nullptr) return false;
  span = literal->span();
  text = literal->to_string();
  tokens.skip();
  return true;
}

}  // namespace

// Each reads the literal through `peek`, then consumes it: its text is a
// view into the input's bytes and stays valid.
Expected<SpannedNumber<std::int64_t>> consume_integer(StaticText component_name, std::int64_t min,
                                                      std::int64_t max, PeekableTokens& tokens) {
  Span span;
  StringView text;
  if (!take_literal(tokens, span, text)) return not_a_literal(tokens);
  if (Optional<std::int64_t> number = parse_integer(text, min, max)) {
    return SpannedNumber<std::int64_t>{span, *number};
  }
  return invalid_number(component_name, text, span);
}

Expected<SpannedNumber<double>> consume_decimal(StaticText component_name, PeekableTokens& tokens) {
  Span span;
  StringView text;
  if (!take_literal(tokens, span, text)) return not_a_literal(tokens);
  if (Optional<double> number = decimal::to_double(without_underscores(text))) {
    return SpannedNumber<double>{span, *number};
  }
  return invalid_number(component_name, text, span);
}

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
