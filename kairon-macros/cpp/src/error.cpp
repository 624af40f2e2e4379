//===- error.cpp - The macros' one error type -----------------------------===//
#include "error.hpp"

namespace kairon_macros {

Error::Error(Kind kind, StaticText fixed, std::string owned, std::optional<Span> start,
             std::optional<Span> end, std::optional<TokenTree> tree)
    : kind_(kind),
      fixed_(fixed),
      owned_(std::move(owned)),
      span_start_(start),
      span_end_(end),
      tree_(std::move(tree)) {}

Error Error::component_missing(StaticText name, std::optional<Span> span_start,
                               std::optional<Span> span_end) {
  return Error(Kind::ComponentMissing, name, {}, span_start, span_end, std::nullopt);
}

Error Error::component_invalid(StaticText name, std::string value, std::optional<Span> span_start,
                               std::optional<Span> span_end) {
  return Error(Kind::ComponentInvalid, name, std::move(value), span_start, span_end, std::nullopt);
}

Error Error::string_expected(std::optional<Span> span_start, std::optional<Span> span_end) {
  return Error(Kind::StringExpected, "", {}, span_start, span_end, std::nullopt);
}

Error Error::token_unexpected(TokenTree tree) {
  return Error(Kind::TokenUnexpected, "", {}, std::nullopt, std::nullopt, std::move(tree));
}

Error Error::input_ended() {
  return Error(Kind::InputEnded, "", {}, std::nullopt, std::nullopt, std::nullopt);
}

Error Error::message(StaticText message, std::optional<Span> span_start,
                     std::optional<Span> span_end) {
  return Error(Kind::Message, message, {}, span_start, span_end, std::nullopt);
}

const TokenTree* Error::tree() const noexcept { return tree_ ? &*tree_ : nullptr; }

std::string Error::to_string() const {
  switch (kind_) {
    case Kind::ComponentMissing: return "missing component: " + std::string(fixed_.view());
    case Kind::ComponentInvalid:
      return "invalid component: " + std::string(fixed_.view()) + " was " + owned_;
    case Kind::StringExpected: return "expected string literal";
    case Kind::TokenUnexpected: return "unexpected token: " + tree_->to_string();
    case Kind::InputEnded: return "unexpected end of input";
    case Kind::Message: return std::string(fixed_.view()) + owned_;
  }
  return owned_;
}

Span Error::span_start() const {
  switch (kind_) {
    case Kind::TokenUnexpected: return tree_->span();
    case Kind::InputEnded: return Span::mixed_site();
    default: return span_start_.value_or(Span::mixed_site());
  }
}

Span Error::span_end() const {
  switch (kind_) {
    case Kind::TokenUnexpected: return tree_->span();
    case Kind::InputEnded: return Span::mixed_site();
    default: return span_end_ ? *span_end_ : span_start();
  }
}

TokenTree with_span(TokenTree tree, Span span) {
  tree.set_span(span);
  return tree;
}

Literal with_span(Literal literal, Span span) {
  literal.set_span(span);
  return literal;
}

// The invocation's tokens carry the locations of the offending tokens, but
// resolve at the mixed site: `::core` then names the core library in every
// edition of the calling crate (in 2015 a user's span would look `core` up
// in the crate root and hide the message).
TokenStream Error::to_compile_error() const {
  const Span start = span_start().resolved_at_mixed_site();
  const Span end = span_end().resolved_at_mixed_site();

  TokenStream out;
  out.push_punct(':', Spacing::Joint, start);
  out.push_punct(':', Spacing::Alone, start);
  out.push_ident("core", start);
  out.push_punct(':', Spacing::Joint, start);
  out.push_punct(':', Spacing::Alone, start);
  out.push_ident("compile_error", start);
  out.push_punct('!', Spacing::Alone, start);
  out.open_group(Delimiter::Parenthesis, end);
  out.push_literal(with_span(Literal::string(to_string()), end));
  out.close_group();
  return out;
}

}  // namespace kairon_macros
