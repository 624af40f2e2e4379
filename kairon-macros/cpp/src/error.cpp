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

TokenStream Error::to_compile_error() const {
  const Span start = span_start();
  const Span end = span_end();

  TokenStream out;
  out.push(with_span(Punct(':', Spacing::Joint), start));
  out.push(with_span(Punct(':', Spacing::Alone), start));
  out.push(Ident("core", start));
  out.push(with_span(Punct(':', Spacing::Joint), start));
  out.push(with_span(Punct(':', Spacing::Alone), start));
  out.push(Ident("compile_error", start));
  out.push(with_span(Punct('!', Spacing::Alone), start));
  TokenStream argument(with_span(Literal::string(to_string()), end));
  out.push(with_span(Group(Delimiter::Parenthesis, std::move(argument)), end));
  return out;
}

}  // namespace kairon_macros
