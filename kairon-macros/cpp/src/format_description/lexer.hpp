//===- format_description/lexer.hpp - Format description lexer --*- C++ -*-===//
//
// Cuts the decoded bytes of a format description into tokens: literal text
// outside brackets, opening and closing brackets, and runs inside brackets
// that are all whitespace or all non-whitespace. Escapes are resolved here
// (version 2: a backslash before `[`, `]` or `\`; version 1: a doubled
// opening bracket). The lexer is lazy, one token per request, and its tokens
// are slices of the input: it allocates nothing.
//
// A bad escape is an error result in the stream, not the end of lexing.
// Opening brackets nest at most 255 deep; the next one is an error result
// too, and that error is also kept as `depth_error` because it outranks
// whatever error the parser reports on meeting it.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "format_description/base.hpp"
#include "host/result.hpp"

namespace kairon_macros::format_description::lexer {

enum class BracketKind : std::uint8_t { Opening, Closing };
enum class ComponentKind : std::uint8_t { Whitespace, NotWhitespace };

// The message of the opening bracket beyond the deepest nesting.
inline constexpr StaticText kTooDeeplyNested =
    "too deeply nested: more than 255 unclosed opening brackets";
// The deepest nesting of opening brackets.
inline constexpr std::uint32_t kMaxDepth = 255;

struct Token {
  // Literal text outside brackets.
  struct Literal {
    Spanned<std::string_view> value;
  };
  struct Bracket {
    BracketKind kind;
    Location location;
  };
  // A run of text inside brackets.
  struct ComponentPart {
    ComponentKind kind;
    Spanned<std::string_view> value;
  };

  std::variant<Literal, Bracket, ComponentPart> node;
};

// One item of the token stream: a token, or the error at a bad escape.
using LexResult = Expected<Token, Error>;

// The lazy token stream of one version.
class Lexer {
 public:
  Lexer(FormatDescriptionVersion version, std::string_view bytes,
        kairon_macros::Span proc_span) noexcept
      : bytes_(bytes), proc_span_(proc_span), version_(version) {}

  // The next result, or nothing at the end (and after an error).
  [[nodiscard]] std::optional<LexResult> next();

  // The error of the opening bracket beyond the deepest nesting, once met.
  [[nodiscard]] const std::optional<Error>& depth_error() const noexcept { return depth_error_; }
  [[nodiscard]] FormatDescriptionVersion version() const noexcept { return version_; }

 private:
  // Byte positions count in 32 bits, as `Location` does.
  [[nodiscard]] Location location(std::size_t index) const noexcept {
    return Location{static_cast<std::uint32_t>(index), proc_span_};
  }
  // The bytes from `start` to the current position, as one token value.
  [[nodiscard]] Spanned<std::string_view> cut(std::size_t start) const;

  [[nodiscard]] LexResult escape(std::size_t backslash);
  [[nodiscard]] LexResult opening_bracket(std::size_t index);
  [[nodiscard]] LexResult closing_bracket(std::size_t index);
  [[nodiscard]] LexResult literal(std::size_t start);
  [[nodiscard]] LexResult component_part(std::size_t start);
  [[nodiscard]] LexResult fail(Error error) noexcept;

  [[nodiscard]] bool is_version_1() const noexcept {
    return version_ == FormatDescriptionVersion::V1;
  }
  [[nodiscard]] bool is_version_2() const noexcept {
    return version_ == FormatDescriptionVersion::V2;
  }

  std::string_view bytes_;
  kairon_macros::Span proc_span_;
  FormatDescriptionVersion version_;
  // The index of the first byte not yet assigned to a token.
  std::size_t position_ = 0;
  // Opening brackets not yet closed; never above kMaxDepth.
  std::uint8_t depth_ = 0;
  // Version 1: the second bracket of an escaped pair, still to be yielded.
  std::optional<Location> second_bracket_;
  bool failed_ = false;
  std::optional<Error> depth_error_;
};

// The token stream with one token of look-ahead.
class Lexed {
 public:
  explicit Lexed(Lexer lexer) noexcept : lexer_(lexer) {}

  // The next result, taken, or nothing at the end.
  [[nodiscard]] std::optional<LexResult> next();
  // The next result, not taken, or null at the end.
  [[nodiscard]] const LexResult* peek() {
    if (!peeked_) peeked_.emplace(lexer_.next());
    return peeked_->has_value() ? &**peeked_ : nullptr;
  }

  // Each takes the next result only if it is a token of the named kind.
  [[nodiscard]] std::optional<Spanned<std::string_view>> next_if_whitespace() {
    return next_if_part(ComponentKind::Whitespace);
  }
  [[nodiscard]] std::optional<Spanned<std::string_view>> next_if_not_whitespace() {
    return next_if_part(ComponentKind::NotWhitespace);
  }
  [[nodiscard]] std::optional<Location> next_if_opening_bracket() {
    return next_if_bracket(BracketKind::Opening);
  }
  [[nodiscard]] std::optional<Location> next_if_closing_bracket() {
    return next_if_bracket(BracketKind::Closing);
  }
  // The bracket's position if one of the kind is next; nothing is taken.
  [[nodiscard]] std::optional<Location> peek_opening_bracket() {
    return peek_bracket(BracketKind::Opening);
  }
  [[nodiscard]] std::optional<Location> peek_closing_bracket() {
    return peek_bracket(BracketKind::Closing);
  }

  [[nodiscard]] const std::optional<Error>& depth_error() const noexcept {
    return lexer_.depth_error();
  }
  [[nodiscard]] FormatDescriptionVersion version() const noexcept { return lexer_.version(); }

 private:
  [[nodiscard]] const Token* peek_token() {
    const LexResult* result = peek();
    return result != nullptr && result->has_value() ? &result->value() : nullptr;
  }
  [[nodiscard]] std::optional<Spanned<std::string_view>> next_if_part(ComponentKind kind) {
    const Token* token = peek_token();
    if (token == nullptr) return std::nullopt;
    const auto* part = std::get_if<Token::ComponentPart>(&token->node);
    if (part == nullptr || part->kind != kind) return std::nullopt;
    const Spanned<std::string_view> value = part->value;
    peeked_.reset();
    return value;
  }
  [[nodiscard]] std::optional<Location> peek_bracket(BracketKind kind) {
    const Token* token = peek_token();
    if (token == nullptr) return std::nullopt;
    const auto* bracket = std::get_if<Token::Bracket>(&token->node);
    if (bracket == nullptr || bracket->kind != kind) return std::nullopt;
    return bracket->location;
  }
  [[nodiscard]] std::optional<Location> next_if_bracket(BracketKind kind) {
    const std::optional<Location> location = peek_bracket(kind);
    if (location) peeked_.reset();
    return location;
  }

  Lexer lexer_;
  // The look-ahead: empty when nothing has been peeked; holding an empty
  // optional when the stream has ended.
  std::optional<std::optional<LexResult>> peeked_;
};

// The lexer of `version` over `bytes`, the decoded string of the literal
// with span `proc_span`. No byte is looked at before the first request.
[[nodiscard]] Lexed lex(FormatDescriptionVersion version, std::string_view bytes,
                        kairon_macros::Span proc_span);

}  // namespace kairon_macros::format_description::lexer
