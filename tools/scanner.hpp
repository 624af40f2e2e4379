//===- scanner.hpp - Rust source as a stream of token extents ---*- C++ -*-===//
//
// `check` reads whole files, which can be large: building the token trees
// of a file would hold many times its size. The scanner instead hands out
// one token at a time as a kind and a byte range of the text, skipping white
// space and comments (doc comments included), and keeps nothing. Only the
// text of a macro invocation is then lexed into trees, by the text host.
//
// It finds where tokens end, which is all `check` needs from the text
// outside invocations; it does not validate escapes or numbers (the text
// host does, for the invocations it lexes).
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kairon_expand {

struct Token {
  enum class Kind : std::uint8_t { Ident, Lifetime, Literal, Punct, Open, Close, End };
  Kind kind = Kind::End;
  // The character of a punctuation mark or delimiter.
  char ch = 0;
  // A punctuation mark directly followed by another one.
  bool joint = false;
  // Byte offsets into the scanned text, `end` one past the last byte.
  std::size_t begin = 0;
  std::size_t end = 0;
};

// A token that does not end (a string, a character, a block comment).
struct ScanError {
  std::string message;
  std::size_t offset = 0;
};

class Scanner {
 public:
  explicit Scanner(std::string_view text, std::size_t start = 0) : text_(text), at_(start) {}

  // The next token, or `End` at the end of the text. On a malformed token
  // returns `End` and sets `error()`.
  [[nodiscard]] Token next();
  [[nodiscard]] const ScanError* error() const { return failed_ ? &error_ : nullptr; }
  [[nodiscard]] std::string_view text(const Token& token) const {
    return text_.substr(token.begin, token.end - token.begin);
  }

 private:
  [[nodiscard]] char peek(std::size_t ahead = 0) const {
    return at_ + ahead < text_.size() ? text_[at_ + ahead] : '\0';
  }
  [[nodiscard]] bool skip_trivia();
  [[nodiscard]] bool skip_block_comment();
  [[nodiscard]] bool quoted(std::size_t prefix);
  [[nodiscard]] bool raw_quoted(std::size_t prefix);
  [[nodiscard]] bool char_or_lifetime(Token& token);
  void ident_continue();
  void number();
  Token fail(std::string message, std::size_t offset);

  std::string_view text_;
  std::size_t at_;
  ScanError error_;
  bool failed_ = false;
};

}  // namespace kairon_expand
