//===- error.cpp - The macros' one error type -----------------------------===//
#include "error.hpp"

#include "adt/internal_error.hpp"
#include "host/wire_records.hpp"

namespace kairon_macros {

// A span that was not given is stored as the mixed site with its flag false. The flags let
// span_end tell a missing end, which falls back to the start, from an end that really is the mixed
// site.
Error::Error(Kind kind, StaticText fixed, String owned, Optional<Span> start, Optional<Span> end)
    : payload_(new Payload{kind, start.has_value(), end.has_value(),
                           start.value_or(Span::mixed_site()), end.value_or(Span::mixed_site()),
                           fixed, std::move(owned), DescriptionPlace{}}) {}

Error::Error(const Error& other) : payload_(new Payload(other.payload())) {}

Error& Error::operator=(const Error& other) {
  if (this != &other) *this = Error(other);
  return *this;
}

void Error::drop(Payload* payload) noexcept { delete payload; }

const Error::Payload& Error::payload() const {
  if (payload_ == nullptr) unreachable("an error that was moved from");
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

// There is no token left to point at, so no spans are passed and both ends resolve to the
// invocation.
Error Error::input_ended() { return Error(Kind::InputEnded, "", {}, none, none); }

Error Error::in_description(StaticText message, Kind kind, DescriptionPlace place) {
  if (!is_description_error(kind)) unreachable("a description's error of another kind");
  const Span literal = place.literal;
  Error error(kind, message, {}, literal, literal);
  error.payload_->place = std::move(place);
  return error;
}

Error Error::message(StaticText message, Optional<Span> span_start, Optional<Span> span_end) {
  return Error(Kind::Message, message, {}, span_start, span_end);
}

namespace {

// The text of each of the macros' own kinds around the error's two parts,
// in the order of `Error::Kind`: `lead`, the fixed text, `middle`, the
// owned text (either part empty where the kind has none).
struct MessageShape {
  StringView lead;
  StringView middle;
};
constexpr MessageShape kMessageShapes[] = {
    {"missing component: ", ""},       // ComponentMissing
    {"invalid component: ", " was "},  // ComponentInvalid
    {"expected string literal", ""},   // StringExpected
    {"unexpected token: ", ""},        // TokenUnexpected
    {"unexpected end of input", ""},   // InputEnded
    {"", ""},                          // Message, fixed or owned
};
constexpr std::size_t kShapes = sizeof kMessageShapes / sizeof kMessageShapes[0];
static_assert(static_cast<std::size_t>(Error::Kind::Message) == kShapes - 1 &&
                  static_cast<std::size_t>(Error::Kind::ComponentMissing) == 0,
              "a shape for each of the macros' kinds, the last a message's");

}  // namespace

String Error::to_string() const {
  const Payload& p = payload();
  const auto kind = static_cast<std::size_t>(p.kind);
  // A description's problem has its fixed message alone, as a message does.
  const MessageShape& shape = kMessageShapes[kind < kShapes ? kind : kShapes - 1];
  const StringView fixed = p.fixed.view();
  String text;
  text.reserve(shape.lead.size() + fixed.size() + shape.middle.size() + p.owned.size());
  text += shape.lead;
  text += fixed;
  text += shape.middle;
  text += p.owned;
  return text;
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
  if (is_description_error(p.kind) && p.place.source_begin < p.place.source_end) {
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

TokenStream Error::to_reported_compile_error() const {
  const Payload& p = payload();
  const String message = to_string();
  wire::DiagnosticRecord record;
  record.failure = {p.kind, span_start(), span_end(), message};
  if (is_description_error(p.kind)) wire::assign(record.place, p.place);

  TokenStream out;
  out.report_failure(record);
  write_compile_error(out, record.failure.message);
  return out;
}

}  // namespace kairon_macros
