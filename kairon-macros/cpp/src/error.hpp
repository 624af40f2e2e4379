//===- error.hpp - The macros' one error type -------------------*- C++ -*-===//
//
// `Error` is every failure a user can cause, with the message the compiler
// shows and the source range it shows it on. `to_compile_error` writes an
// error as the `::core::compile_error!("...")` invocation that replaces the
// macro call, spanned from the first offending token to the last.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "host/result.hpp"
#include "host/token.hpp"

namespace kairon_macros {

class Error {
 public:
  enum class Kind : std::uint8_t {
    ComponentMissing,
    ComponentInvalid,
    StringExpected,
    TokenUnexpected,
    InputEnded,
    Message,
  };

  // A required component is absent ("missing component: <name>").
  static Error component_missing(StaticText name, std::optional<Span> span_start = {},
                                 std::optional<Span> span_end = {});
  // A number that does not parse or is out of range
  // ("invalid component: <name> was <value>").
  static Error component_invalid(StaticText name, std::string value, std::optional<Span> span_start,
                                 std::optional<Span> span_end);
  // "expected string literal".
  static Error string_expected(std::optional<Span> span_start = {},
                               std::optional<Span> span_end = {});
  // "unexpected token: <tree>", on the tree itself.
  static Error token_unexpected(TokenTree tree);
  // "unexpected end of input", on the macro invocation.
  static Error input_ended();
  // Any other message, shown unchanged: a fixed text, kept without a copy,
  // or an owned one.
  static Error message(StaticText message, std::optional<Span> span_start = {},
                       std::optional<Span> span_end = {});
  template <std::same_as<std::string> Owned>
  static Error message(Owned message, std::optional<Span> span_start = {},
                       std::optional<Span> span_end = {}) {
    return Error(Kind::Message, "", std::move(message), span_start, span_end, std::nullopt);
  }

  [[nodiscard]] Kind kind() const noexcept { return kind_; }
  // The component name of `ComponentMissing` and `ComponentInvalid`.
  [[nodiscard]] std::string_view name() const noexcept { return fixed_; }
  // The rejected value of `ComponentInvalid`.
  [[nodiscard]] const std::string& value() const noexcept { return owned_; }
  // The offending tree of `TokenUnexpected`.
  [[nodiscard]] const TokenTree* tree() const noexcept;

  // The error's text, as the compiler shows it.
  [[nodiscard]] std::string to_string() const;
  // Where the reported range starts and ends; never absent.
  [[nodiscard]] Span span_start() const;
  [[nodiscard]] Span span_end() const;

  // The `::core::compile_error!` invocation: eight trees.
  [[nodiscard]] TokenStream to_compile_error() const;

 private:
  Error(Kind kind, StaticText fixed, std::string owned, std::optional<Span> start,
        std::optional<Span> end, std::optional<TokenTree> tree);

  Kind kind_;
  // The component name, or a fixed message.
  StaticText fixed_;
  // The rejected value of ComponentInvalid, or an owned message. A message
  // is one of the two, the other one empty.
  std::string owned_;
  std::optional<Span> span_start_;
  std::optional<Span> span_end_;
  std::optional<TokenTree> tree_;
};

// `with_span`: the tree, its span replaced.
[[nodiscard]] TokenTree with_span(TokenTree tree, Span span);
[[nodiscard]] Literal with_span(Literal literal, Span span);

}  // namespace kairon_macros
