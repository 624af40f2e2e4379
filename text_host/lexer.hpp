//===- lexer.hpp - Rust source text as tokens, one at a time ----*- C++ -*-===//
//
// The one lexer of Rust tokens, for the text host's trees and for the
// tool's scan of whole files. `next()` hands out one token at a time: a
// kind and a byte range of the source, nothing allocated, white space and
// comments skipped (a doc comment is a token of its own). Literals are
// checked as rustc checks them (escapes, digits, quotes), string literals
// and characters by the core's one walk of their grammar
// (string_literal/units.hpp), so every literal handed out decodes; malformed
// text is an `Error` token, `error()` says what and where.
//
//   token := ident | raw-ident | lifetime | literal | punct | doc-comment
//          | '(' | ')' | '{' | '}' | '[' | ']'
//   trivia := ( white-space | '//' line | '/*' block-comment '*/' )*
//
// Identifiers follow Unicode's XID rules, as rustc's do.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "string_literal/units.hpp"

namespace kairon_text_host {

// 1-based line and column (in bytes) of a source position.
struct Position {
  std::uint32_t line = 0;
  std::uint32_t column = 0;
  friend bool operator==(const Position&, const Position&) = default;
};

// Text that is no Rust tokens: what is wrong, at which byte of the source
// (and at which line and column, where the text host reports it), and to
// which byte where the fault is a character (`end` is `offset` otherwise).
struct LexError {
  std::string message;
  Position position;
  std::size_t offset = 0;
  std::size_t end = 0;
  // What rustc says with it: its error code (`E0768`), the label under the
  // bytes, and notes and helps, a help with the text that would replace
  // bytes `fix_begin` to `fix_end` (a help without a range has none).
  struct Note {
    bool help = false;
    std::string message;
    bool fixes = false;
    std::size_t fix_begin = 0;
    std::size_t fix_end = 0;
    std::string replacement{};
  };
  std::string code{};
  std::string label{};
  std::vector<Note> notes{};
};

enum class TokenKind : std::uint8_t {
  Ident,     // also a raw identifier, `r#` included
  Lifetime,  // `'a`, the quote included
  Literal,   // suffix included
  Punct,
  Open,
  Close,
  OuterDoc,  // `///` or `/** */`
  InnerDoc,  // `//!` or `/*! */`
  End,
  Error,
};

struct Token {
  TokenKind kind = TokenKind::End;
  // The character of a punctuation mark or delimiter.
  char ch = 0;
  // A punctuation mark directly followed by another one.
  bool joint = false;
  // White space or a comment stands right before the token.
  bool spaced = false;
  // Byte offsets into the source, `end` one past the last byte.
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  // An identifier with an emoji in it: rustc lexes one, hands it to the
  // macros and reports it once the crate is expanded.
  bool emoji = false;
};

class Lexer {
 public:
  // The tokens of `source` from byte `begin` to byte `end`; offsets are
  // the source's. Sources are at most 4 GiB.
  explicit Lexer(std::string_view source, std::size_t begin = 0,
                 std::size_t end = std::string_view::npos) noexcept;

  // The next token; `End` at the end, then `End` again; `Error` once, then
  // `End`.
  [[nodiscard]] Token next();
  [[nodiscard]] const LexError& error() const noexcept { return error_; }
  [[nodiscard]] std::string_view text(const Token& token) const noexcept {
    return source_.substr(token.begin, token.end - token.begin);
  }
  [[nodiscard]] std::string_view source() const noexcept { return source_; }
  // Where the next token's trivia starts.
  [[nodiscard]] std::size_t offset() const noexcept { return at_; }

  // At the start of a file: a byte-order mark, then a first line `#!...`
  // that does not start an inner attribute (`#![`), are skipped, as rustc
  // skips them.
  void skip_file_start() noexcept;

 private:
  using Quoted = kairon_macros::string_literal::Quoted;

  [[nodiscard]] char peek(std::size_t ahead = 0) const noexcept {
    return at_ + ahead < end_ ? source_[at_ + ahead] : '\0';
  }
  [[nodiscard]] bool at_end() const noexcept { return at_ >= end_; }
  [[nodiscard]] Token fail(std::string message, std::size_t offset, std::size_t length = 0);
  [[nodiscard]] bool fail_inside(std::string message, std::size_t offset);
  // The error on bytes `begin` to `end`, as rustc reports it.
  [[nodiscard]] bool fail_on(LexError error);
  // After an identifier from `start`: rustc's errors for a prefix it does
  // not know (`k#x`, `z"x"`) and a raw identifier that cannot be one.
  [[nodiscard]] bool identifier_end(std::size_t start, bool raw);
  [[nodiscard]] Token finish(Token token) const noexcept;

  [[nodiscard]] bool skip_trivia(bool& spaced);
  [[nodiscard]] bool skip_block_comment();
  [[nodiscard]] bool doc_comment(Token& token);
  [[nodiscard]] bool prefixed(Token& token);
  [[nodiscard]] bool number();
  [[nodiscard]] bool exponent(std::size_t start);
  [[nodiscard]] bool char_or_lifetime(Token& token);
  [[nodiscard]] bool char_body(Quoted kind, std::size_t start);
  [[nodiscard]] bool plain_char(Quoted kind);
  [[nodiscard]] bool quoted(Quoted kind, std::size_t prefix);
  [[nodiscard]] bool raw_quoted(Quoted kind, std::size_t prefix);
  [[nodiscard]] bool escape(Quoted kind);
  // The walk of the literal grammar stopped at a fault: the error that
  // says it, for a literal of `kind` (a raw one when `raw`) whose prefix
  // (`b`, `c`) is `prefix` bytes.
  [[nodiscard]] bool literal_fault(kairon_macros::string_literal::Stop stop, Quoted kind, bool raw,
                                   std::size_t prefix);
  // The source up to the end of the lexed range, as the walk reads it.
  [[nodiscard]] kairon_macros::StringView walked() const noexcept { return {source_.data(), end_}; }
  void suffix();
  void id_continue();
  // An identifier's characters after its first, emoji too (`token.emoji`).
  void identifier_rest(Token& token);

  std::string_view source_;
  std::size_t at_;
  std::size_t end_;
  LexError error_;
  bool done_ = false;
};

// The 1-based line and byte column of `offset` in `source`.
[[nodiscard]] Position position_of(std::string_view source, std::size_t offset);

}  // namespace kairon_text_host
