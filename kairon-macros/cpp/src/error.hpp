//===- error.hpp - The macros' one error type -------------------*- C++ -*-===//
//
// `Error` is every failure a user can cause, with the message the compiler
// shows and the source range it shows it on. `write_compile_error` writes
// an error as the `::core::compile_error!("...")` invocation that replaces
// the macro call, spanned from the first offending token to the last;
// `to_reported_compile_error` leads it with the same error as data (a
// DIAGNOSTIC record, host/wire_format.h) for a host that reports errors
// itself.
//
// An error is one pointer wide: what its message needs (the kind, a fixed
// text, the rejected value or the offending token's text, the spans) lives
// in a block made only when the error is, so a result that may hold an
// error is sized by its value, and passing an error up moves a pointer.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>

#include "adt/expected.hpp"
#include "adt/optional.hpp"
#include "adt/static_text.hpp"
#include "adt/string.hpp"
#include "adt/string_view.hpp"
#include "host/token.hpp"
#include "host/wire_schema.hpp"

namespace kairon_macros {

// What an owned message is made from.
template <class T>
concept OwnedMessage = std::is_same_v<T, String> || AdaptedString<T>;

class Error {
 public:
  // What failed: the macros' own kinds, or a problem inside a format
  // description (`is_description_error`), numbered as the DIAGNOSTIC
  // record numbers them.
  using Kind = ErrorKind;

  // Where inside a format description's string literal a problem lies:
  // what a DIAGNOSTIC record tells the host.
  using DescriptionPlace = wire::DescriptionPlace<String>;

  // A required component is absent ("missing component: <name>").
  static Error component_missing(StaticText name, Optional<Span> span_start = {},
                                 Optional<Span> span_end = {});
  // A number that does not parse or is out of range
  // ("invalid component: <name> was <value>").
  static Error component_invalid(StaticText name, String value, Optional<Span> span_start,
                                 Optional<Span> span_end);
  // "expected string literal".
  static Error string_expected(Optional<Span> span_start = {}, Optional<Span> span_end = {});
  // "unexpected token: <tree>", on the tree itself; the error keeps the
  // tree's text and span, not the tree.
  static Error token_unexpected(const TokenTree& tree);
  // "unexpected end of input", on the macro invocation.
  static Error input_ended();
  // Any other message, shown unchanged: a fixed text, kept without a copy,
  // or an owned one.
  static Error message(StaticText message, Optional<Span> span_start = {},
                       Optional<Span> span_end = {});
  // A problem of kind `kind` (a description's) inside a format
  // description: `message` on the span of the literal, `place.literal`,
  // `place` saying where in the description.
  static Error in_description(StaticText message, Kind kind, DescriptionPlace place);
  // An owned message: a `String`, or an adapted string in tests and tools.
  template <OwnedMessage Owned>
  static Error message(Owned message, Optional<Span> span_start = {},
                       Optional<Span> span_end = {}) {
    return Error(Kind::Message, "", String(std::move(message)), span_start, span_end);
  }

  Error(const Error& other);
  Error(Error&& other) noexcept : payload_(other.payload_) { other.payload_ = nullptr; }
  Error& operator=(const Error& other);
  Error& operator=(Error&& other) noexcept {
    Payload* taken = other.payload_;
    other.payload_ = nullptr;
    if (payload_ != nullptr) drop(payload_);
    payload_ = taken;
    return *this;
  }
  // Inline, so that the error a move left empty costs no call.
  ~Error() {
    if (payload_ != nullptr) drop(payload_);
  }

  [[nodiscard]] Kind kind() const { return payload().kind; }
  // The component name of `ComponentMissing` and `ComponentInvalid`.
  [[nodiscard]] StringView name() const { return payload().fixed.view(); }
  // The rejected value of `ComponentInvalid`; the offending token's text of
  // `TokenUnexpected`.
  [[nodiscard]] StringView value() const { return payload().owned; }

  // The error's text, as the compiler shows it.
  [[nodiscard]] String to_string() const;
  // Where the reported range starts and ends; never absent.
  [[nodiscard]] Span span_start() const;
  [[nodiscard]] Span span_end() const;

  // The `::core::compile_error!` invocation, written into `out`: eight
  // trees (led, for a problem inside a description whose text can be told,
  // by a SUBSPAN record placing them on it); `text` is `to_string()`.
  void write_compile_error(TokenStream& out, StringView text) const;
  // The same, led by the error as data: a DIAGNOSTIC record. Only a failed
  // expansion writes it, so a success costs nothing.
  [[nodiscard]] TokenStream to_reported_compile_error() const;

 private:
  struct Payload {
    Kind kind;
    bool has_start;
    bool has_end;
    Span start;
    Span end;
    // The component name, or a fixed message.
    StaticText fixed;
    // The rejected value of ComponentInvalid, the token's text of
    // TokenUnexpected, or an owned message (a message is the fixed text or
    // this one, the other one empty).
    String owned;
    // Where in the description, for a description's kind.
    DescriptionPlace place;
  };

  Error(Kind kind, StaticText fixed, String owned, Optional<Span> start, Optional<Span> end);
  // The payload; an error that was moved from has none, and reading it is
  // a broken invariant.
  [[nodiscard]] const Payload& payload() const;
  static void drop(Payload* payload) noexcept;

  Payload* payload_ = nullptr;
};

// The literal, its span replaced.
[[nodiscard]] Literal with_span(Literal literal, Span span);

}  // namespace kairon_macros
