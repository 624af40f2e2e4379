//===- format_description/lexer.hpp - Format description lexer --*- C++ -*-===//
//
// Cuts the decoded bytes of a format description into tokens: literal text
// outside brackets, opening and closing brackets, and runs inside brackets
// that are all whitespace or all non-whitespace. Escapes are resolved here
// (version 2: a backslash before `[`, `]` or `\`; version 1: a doubled
// opening bracket). The lexer is lazy, one token per request, and its tokens
// are slices of the input: it allocates nothing. The end of the input is a
// token of its own, `End`, given again on every later request.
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

#include "adt/expected.hpp"
#include "adt/optional.hpp"
#include "adt/static_text.hpp"
#include "adt/string_view.hpp"
#include "format_description/base.hpp"

namespace kairon_macros::format_description::lexer {

enum class BracketKind : std::uint8_t { Opening, Closing };
enum class ComponentKind : std::uint8_t { Whitespace, NotWhitespace };

// The message of the opening bracket beyond the deepest nesting.
inline constexpr StaticText kTooDeeplyNested =
    "too deeply nested: more than 255 unclosed opening brackets";
// The deepest nesting of opening brackets.
inline constexpr std::uint32_t kMaxDepth = 255;

// A token: a tagged union of its three kinds and the end of the input.
// `kind()` says which it is; `as_literal()` and its siblings give the
// token of that kind, or null.
class Token {
 public:
  // Literal text outside brackets.
  struct Text {
    Spanned<StringView> value;
  };
  struct Bracket {
    BracketKind kind;
    Location location;
  };
  // A run of text inside brackets.
  struct ComponentPart {
    ComponentKind kind;
    Spanned<StringView> value;
  };
  enum class Kind : std::uint8_t { End, Literal, Bracket, ComponentPart };

  Token(Text literal) noexcept : kind_(Kind::Literal), literal_(literal) {}        // NOLINT
  Token(Bracket bracket) noexcept : kind_(Kind::Bracket), bracket_(bracket) {}     // NOLINT
  Token(ComponentPart part) noexcept : kind_(Kind::ComponentPart), part_(part) {}  // NOLINT
  // The end of the input.
  [[nodiscard]] static Token end() noexcept { return Token(); }

  [[nodiscard]] Kind kind() const noexcept { return kind_; }
  [[nodiscard]] bool is_end() const noexcept { return kind_ == Kind::End; }
  [[nodiscard]] const Text* as_literal() const noexcept {
    return kind_ == Kind::Literal ? &literal_ : nullptr;
  }
  [[nodiscard]] const Bracket* as_bracket() const noexcept {
    return kind_ == Kind::Bracket ? &bracket_ : nullptr;
  }
  [[nodiscard]] const ComponentPart* as_component_part() const noexcept {
    return kind_ == Kind::ComponentPart ? &part_ : nullptr;
  }

 private:
  Token() noexcept : kind_(Kind::End), end_() {}

  Kind kind_;
  union {
    char end_;
    Text literal_;
    Bracket bracket_;
    ComponentPart part_;
  };
};

// One item of the token stream: a token (the end too), or the error at a
// bad escape.
using LexResult = Expected<Token, DescriptionError>;

// The lazy token stream of one version.
class Lexer {
 public:
  Lexer(FormatDescriptionVersion version, StringView bytes, Span proc_span) noexcept
      : bytes_(bytes), proc_span_(proc_span), version_(version) {}

  // The next result; the end token at the end, and after an error.
  [[nodiscard]] LexResult next();

  // The error of the opening bracket beyond the deepest nesting, once met.
  [[nodiscard]] const Optional<DescriptionError>& depth_error() const noexcept {
    return depth_error_;
  }
  [[nodiscard]] FormatDescriptionVersion version() const noexcept { return version_; }

 private:
  // Byte positions count in 32 bits, as `Location` does.
  [[nodiscard]] Location location(std::size_t index) const noexcept {
    return Location{static_cast<std::uint32_t>(index), proc_span_};
  }
  // The bytes from `start` to the current position, as one token value.
  [[nodiscard]] Spanned<StringView> cut(std::size_t start) const;

  [[nodiscard]] LexResult escape(std::size_t backslash);
  [[nodiscard]] LexResult opening_bracket(std::size_t index);
  [[nodiscard]] LexResult closing_bracket(std::size_t index);
  [[nodiscard]] LexResult literal(std::size_t start);
  [[nodiscard]] LexResult component_part(std::size_t start);
  [[nodiscard]] LexResult fail(DescriptionError error) noexcept;

  [[nodiscard]] bool is_version_1() const noexcept {
    return version_ == FormatDescriptionVersion::V1;
  }
  [[nodiscard]] bool is_version_2() const noexcept {
    return version_ == FormatDescriptionVersion::V2;
  }

  StringView bytes_;
  Span proc_span_;
  FormatDescriptionVersion version_;
  // The index of the first byte not yet assigned to a token.
  std::size_t position_ = 0;
  // Opening brackets not yet closed; never above kMaxDepth.
  std::uint8_t depth_ = 0;
  // Version 1: the second bracket of an escaped pair, still to be yielded.
  Optional<Location> second_bracket_;
  bool failed_ = false;
  Optional<DescriptionError> depth_error_;
};

// The token stream with one token of look-ahead.
class Lexed {
 public:
  explicit Lexed(Lexer lexer) noexcept : lexer_(lexer) {}

  // The next result, taken; the end token at the end.
  [[nodiscard]] LexResult next() {
    if (!has_peeked_) return lexer_.next();
    has_peeked_ = false;
    return peeked_;
  }
  // The next result, not taken.
  [[nodiscard]] const LexResult& peek() {
    if (!has_peeked_) {
      peeked_ = lexer_.next();
      has_peeked_ = true;
    }
    return peeked_;
  }

  // Each takes the next result only if it is a token of the named kind.
  [[nodiscard]] Optional<Spanned<StringView>> next_if_whitespace() {
    return next_if_part(ComponentKind::Whitespace);
  }
  [[nodiscard]] Optional<Spanned<StringView>> next_if_not_whitespace() {
    return next_if_part(ComponentKind::NotWhitespace);
  }
  [[nodiscard]] Optional<Location> next_if_opening_bracket() {
    return next_if_bracket(BracketKind::Opening);
  }
  [[nodiscard]] Optional<Location> next_if_closing_bracket() {
    return next_if_bracket(BracketKind::Closing);
  }
  // The bracket's position if one of the kind is next; nothing is taken.
  [[nodiscard]] Optional<Location> peek_opening_bracket() {
    return peek_bracket(BracketKind::Opening);
  }
  [[nodiscard]] Optional<Location> peek_closing_bracket() {
    return peek_bracket(BracketKind::Closing);
  }

  [[nodiscard]] const Optional<DescriptionError>& depth_error() const noexcept {
    return lexer_.depth_error();
  }
  [[nodiscard]] FormatDescriptionVersion version() const noexcept { return lexer_.version(); }

 private:
  // The next token, not taken; null for an error.
  [[nodiscard]] const Token* peek_token() {
    const LexResult& result = peek();
    return result.has_value() ? &result.value() : nullptr;
  }
  [[nodiscard]] Optional<Spanned<StringView>> next_if_part(ComponentKind kind) {
    const Token* token = peek_token();
    if (token == nullptr) return none;
    const Token::ComponentPart* part = token->as_component_part();
    if (part == nullptr || part->kind != kind) return none;
    const Spanned<StringView> value = part->value;
    has_peeked_ = false;
    return value;
  }
  [[nodiscard]] Optional<Location> peek_bracket(BracketKind kind) {
    const Token* token = peek_token();
    if (token == nullptr) return none;
    const Token::Bracket* bracket = token->as_bracket();
    if (bracket == nullptr || bracket->kind != kind) return none;
    return bracket->location;
  }
  [[nodiscard]] Optional<Location> next_if_bracket(BracketKind kind) {
    const Optional<Location> location = peek_bracket(kind);
    if (location) has_peeked_ = false;
    return location;
  }

  Lexer lexer_;
  // The look-ahead, when `has_peeked_`.
  LexResult peeked_ = Token::end();
  bool has_peeked_ = false;
};

// The lexer of `version` over `bytes`, the decoded string of the literal
// with span `proc_span`. No byte is looked at before the first request.
[[nodiscard]] Lexed lex(FormatDescriptionVersion version, StringView bytes, Span proc_span);

}  // namespace kairon_macros::format_description::lexer
