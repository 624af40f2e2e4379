//===- error.cpp - The macros' one error type -----------------------------===//
#include "error.hpp"

#include "adt/internal_error.hpp"

namespace kairon_macros {

Error::Error(Kind kind, StaticText fixed, String owned, Optional<Span> start, Optional<Span> end)
    : payload_(new Payload{kind, start.has_value(), end.has_value(),
                           start.value_or(Span::mixed_site()), end.value_or(Span::mixed_site()),
                           fixed, std::move(owned), DescriptionPlace{}}) {}

Error::Error(const Error& other) : payload_(new Payload(other.payload())) {}

Error& Error::operator=(const Error& other) {
  if (this != &other) payload_ = make_owned<Payload>(other.payload());
  return *this;
}

Error::~Error() = default;

const Error::Payload& Error::payload() const {
  if (!payload_) unreachable("an error that was moved from");
  return *payload_;
}

Error Error::component_missing(StaticText name, Optional<Span> span_start,
                               Optional<Span> span_end) {
  return Error(Kind::ComponentMissing, name, {}, span_start, span_end);
}

Error Error::component_invalid(StaticText name, String value, Optional<Span> span_start,
                               Optional<Span> span_end) {
  return Error(Kind::ComponentInvalid, name, std::move(value), span_start, span_end);
}

Error Error::string_expected(Optional<Span> span_start, Optional<Span> span_end) {
  return Error(Kind::StringExpected, "", {}, span_start, span_end);
}

Error Error::token_unexpected(const TokenTree& tree) {
  const Span span = tree.span();
  return Error(Kind::TokenUnexpected, "", String(tree.text()), span, span);
}

Error Error::input_ended() { return Error(Kind::InputEnded, "", {}, none, none); }

Error Error::in_description(StaticText message, Span literal, DescriptionPlace place) {
  Error error(Kind::Description, message, {}, literal, literal);
  error.payload_->place = std::move(place);
  return error;
}

Error Error::message(StaticText message, Optional<Span> span_start, Optional<Span> span_end) {
  return Error(Kind::Message, message, {}, span_start, span_end);
}

String Error::to_string() const {
  const Payload& p = payload();
  switch (p.kind) {
    case Kind::ComponentMissing: return "missing component: " + String(p.fixed.view());
    case Kind::ComponentInvalid:
      return "invalid component: " + String(p.fixed.view()) + " was " + p.owned;
    case Kind::StringExpected: return "expected string literal";
    case Kind::TokenUnexpected: return "unexpected token: " + p.owned;
    case Kind::InputEnded: return "unexpected end of input";
    case Kind::Message:
    case Kind::Description: return String(p.fixed.view()) + p.owned;
  }
  return p.owned;
}

// A token's error is on the token (both spans are its own); the end of the
// input is on the invocation; the others fall back from a missing end to
// the start and from a missing start to the invocation.
Span Error::span_start() const {
  const Payload& p = payload();
  if (p.kind == Kind::InputEnded) return Span::mixed_site();
  return p.has_start ? p.start : Span::mixed_site();
}

Span Error::span_end() const {
  const Payload& p = payload();
  if (p.kind == Kind::InputEnded) return Span::mixed_site();
  return p.has_end ? p.end : span_start();
}

Literal with_span(Literal literal, Span span) {
  literal.set_span(span);
  return literal;
}

// The invocation's tokens carry the locations of the offending tokens, but
// resolve at the mixed site: `::core` then names the core library in every
// edition of the calling crate (in 2015 a user's span would look `core` up
// in the crate root and hide the message).
void Error::write_compile_error(TokenStream& out, StringView text) const {
  const Payload& p = payload();
  if (p.kind == Kind::Description && p.place.source_begin < p.place.source_end) {
    out.place_inside_literal(p.place.literal, p.place.source_begin, p.place.source_end);
  }
  const Span start = span_start().resolved_at_mixed_site();
  const Span end = span_end().resolved_at_mixed_site();

  out.push_punct(':', Spacing::Joint, start);
  out.push_punct(':', Spacing::Alone, start);
  out.push_ident("core", start);
  out.push_punct(':', Spacing::Joint, start);
  out.push_punct(':', Spacing::Alone, start);
  out.push_ident("compile_error", start);
  out.push_punct('!', Spacing::Alone, start);
  out.open_group(Delimiter::Parenthesis, end);
  out.push_literal(with_span(Literal::string(text), end));
  out.close_group();
}

namespace {

// The DIAGNOSTIC record's code of an error of the macros' own kinds.
std::uint8_t error_code(Error::Kind kind) {
  switch (kind) {
    case Error::Kind::ComponentMissing: return KAIRON_MACROS_ERROR_COMPONENT_MISSING;
    case Error::Kind::ComponentInvalid: return KAIRON_MACROS_ERROR_COMPONENT_INVALID;
    case Error::Kind::StringExpected: return KAIRON_MACROS_ERROR_STRING_EXPECTED;
    case Error::Kind::TokenUnexpected: return KAIRON_MACROS_ERROR_TOKEN_UNEXPECTED;
    case Error::Kind::InputEnded: return KAIRON_MACROS_ERROR_INPUT_ENDED;
    case Error::Kind::Message:
    case Error::Kind::Description: break;
  }
  return KAIRON_MACROS_ERROR_MESSAGE;
}

}  // namespace

TokenStream Error::to_reported_compile_error() const {
  const Payload& p = payload();
  const bool in_description = p.kind == Kind::Description;
  const DescriptionPlace none;
  const DescriptionPlace& place = in_description ? p.place : none;
  wire::Diagnostic record;
  record.error = in_description ? place.error : error_code(p.kind);
  record.start = span_start();
  record.end = span_end();
  const String message = to_string();
  record.message = message;
  record.literal = in_description ? place.literal : Span::host_default();
  record.begin = place.begin;
  record.end_byte = place.end;
  record.source_begin = place.source_begin;
  record.source_end = place.source_end;
  record.component = place.component;
  record.component_begin = place.component_source_begin;
  record.component_end = place.component_source_end;
  record.key = place.key;
  record.bytes = place.bytes;

  TokenStream out;
  out.report_failure(record);
  write_compile_error(out, message);
  return out;
}

}  // namespace kairon_macros
