//===- scanner.cpp - Rust source as a stream of token extents -------------===//
//
//   token := ident | lifetime | literal | punct | '(' | ')' | '{' | '}' | '[' | ']'
//   trivia := ( whitespace | '//' line | '/*' block-comment '*/' )*
//
// Every byte that is not ASCII and not one of Rust's white-space characters
// is taken as part of an identifier: the scanner only has to find where
// tokens end, and such a byte can start no other token.
//
//===----------------------------------------------------------------------===//
#include "scanner.hpp"

namespace kairon_expand {

namespace {

[[nodiscard]] bool is_ascii_ident(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

[[nodiscard]] bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A quote, bracket or backslash is not in the set, so a mark before one of these is never joint.
// NUL is refused because peek() returns it past the end of the text.
[[nodiscard]] bool is_punct_char(char c) {
  return c != 0 && std::string_view("=<>!~+-*/%^&|@.,;:#$?").find(c) != std::string_view::npos;
}

// The length of the Rust white-space character at `at`, or 0.
[[nodiscard]] std::size_t whitespace_at(std::string_view text, std::size_t at) {
  const char c = text[at];
  if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f') return 1;
  // substr() clamps at the end of the text, so a sequence cut short there compares unequal instead
  // of reading past it.
  const std::string_view rest = text.substr(at, 3);
  if (rest.substr(0, 2) == "\xC2\x85") return 2;  // U+0085
  if (rest == "\xE2\x80\x8E" || rest == "\xE2\x80\x8F" || rest == "\xE2\x80\xA8" ||
      rest == "\xE2\x80\xA9")
    return 3;  // U+200E, U+200F, U+2028, U+2029
  return 0;
}

// `at` must be a valid index, since the byte is read without a bounds check.
[[nodiscard]] bool is_ident_byte(std::string_view text, std::size_t at) {
  const char c = text[at];
  if (static_cast<unsigned char>(c) < 0x80) return is_ascii_ident(c);
  return whitespace_at(text, at) == 0;
}

}  // namespace

// The first error is kept and later ones are dropped. Moving `at_` to the end makes every later
// next() return `End`, so a caller's loop stops without testing error() at each step.
Token Scanner::fail(std::string message, std::size_t offset) {
  if (!failed_) error_ = ScanError{std::move(message), offset};
  failed_ = true;
  at_ = text_.size();
  return Token{};
}

// trivia := ( whitespace | '//' line | '/*' block-comment '*/' )*
bool Scanner::skip_trivia() {
  while (at_ < text_.size()) {
    if (const std::size_t space = whitespace_at(text_, at_); space > 0) {
      at_ += space;
    } else if (peek() == '/' && peek(1) == '/') {
      while (at_ < text_.size() && text_[at_] != '\n') ++at_;
    } else if (peek() == '/' && peek(1) == '*') {
      if (!skip_block_comment()) return false;
    } else {
      break;
    }
  }
  return true;
}

// block-comment := '/*' ( block-comment | any )* '*/'
bool Scanner::skip_block_comment() {
  const std::size_t start = at_;
  at_ += 2;
  std::size_t depth = 1;
  while (depth > 0) {
    // A closing mark needs two bytes, so a single remaining byte already means the comment cannot
    // end.
    if (at_ + 1 >= text_.size()) {
      fail("unterminated block comment", start);
      return false;
    }
    if (peek() == '/' && peek(1) == '*') {
      at_ += 2, ++depth;
    } else if (peek() == '*' && peek(1) == '/') {
      at_ += 2, --depth;
    } else {
      ++at_;
    }
  }
  return true;
}

// quoted := prefix '"' ( '\' any | any )* '"' suffix?
bool Scanner::quoted(std::size_t prefix) {
  const std::size_t start = at_;
  at_ += prefix + 1;
  while (at_ < text_.size() && text_[at_] != '"') at_ += text_[at_] == '\\' ? 2 : 1;
  // A backslash as the last byte moves `at_` one past the size, hence `>=`; fail() then sets it
  // back to the end.
  if (at_ >= text_.size()) {
    fail("unterminated double quote string", start);
    return false;
  }
  ++at_;
  ident_continue();  // a suffix
  return true;
}

// raw-quoted := prefix 'r' '#'* '"' any* '"' '#'*   (as many `#` as opened)
bool Scanner::raw_quoted(std::size_t prefix) {
  const std::size_t start = at_;
  // Steps over the `r`. next() has already passed a leading `b` or `c`, so it calls this with a
  // prefix of 0.
  at_ += prefix + 1;
  std::size_t hashes = 0;
  while (peek() == '#') ++at_, ++hashes;
  if (peek() != '"') {
    fail("found invalid character; only `#` is allowed in raw string delimitation", at_);
    return false;
  }
  const std::string closing = '"' + std::string(hashes, '#');
  // In `r#"a"b"#` the closing text is `"#`, so the quote after `a` is passed over and the last one
  // matches. No escapes apply here, unlike in quoted().
  const std::size_t close = text_.find(closing, at_ + 1);
  if (close == std::string_view::npos) {
    fail("unterminated raw string", start);
    return false;
  }
  at_ = close + closing.size();
  ident_continue();
  return true;
}

// char := '\'' ( '\' any+ | any ) '\''    lifetime := '\'' ident
bool Scanner::char_or_lifetime(Token& token) {
  const std::size_t start = at_;
  ++at_;
  if (peek() != '\\' && at_ < text_.size() && is_ident_byte(text_, at_)) {
    // `'a'` is a character, `'a` and `'abc` a lifetime.
    std::size_t end = at_ + 1;
    while (end < text_.size() && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) ++end;
    // `end` is past one whole UTF-8 character, so a two-byte letter between quotes is still a
    // character. In `'abc` the byte after `a` is `b`, which makes it a lifetime.
    if (end >= text_.size() || text_[end] != '\'') {
      ident_continue();
      token.kind = Token::Kind::Lifetime;
      return true;
    }
  }
  if (peek() == '\\') at_ += 2;
  while (at_ < text_.size() && text_[at_] != '\'' && text_[at_] != '\n') ++at_;
  if (peek() != '\'') {
    fail("unterminated character literal", start);
    return false;
  }
  ++at_;
  ident_continue();
  token.kind = Token::Kind::Literal;
  return true;
}

// May consume nothing, which is what makes a literal's suffix optional for the callers.
void Scanner::ident_continue() {
  while (at_ < text_.size() && is_ident_byte(text_, at_)) ++at_;
}

// number := digit ident-char* ( '.' digit ident-char* )? with `e+`/`e-` exponents
void Scanner::number() {
  ident_continue();
  // A sign is no identifier byte, so ident_continue() stops at `1e` in `1e-5`; this step then
  // takes `-5`. Reading `at_ - 1` is valid because number() starts on a digit and has consumed it.
  auto exponent = [this] {
    const char last = text_[at_ - 1];
    if ((last == 'e' || last == 'E') && (peek() == '+' || peek() == '-') && is_digit(peek(1))) {
      ++at_;
      ident_continue();
    }
  };
  exponent();
  // The dot belongs to the number only before a digit: `1.5` is one token, while `1..2` and
  // `1.max(2)` leave the dot to be scanned as punctuation.
  if (peek() == '.' && is_digit(peek(1))) {
    ++at_;
    ident_continue();
    exponent();
  }
}

Token Scanner::next() {
  // Both a clean end and a failed comment give `End` with an empty range; only error() tells them
  // apart.
  if (!skip_trivia() || at_ >= text_.size()) return Token{Token::Kind::End, 0, false, at_, at_};
  Token token;
  token.begin = at_;
  const char c = peek();
  const char second = peek(1);
  const bool raw_after = second == 'r' && (peek(2) == '"' || peek(2) == '#');
  bool ok = true;
  switch (c) {
    case '(':
    case '{':
    case '[': token.kind = Token::Kind::Open, token.ch = c, ++at_; break;
    case ')':
    case '}':
    case ']': token.kind = Token::Kind::Close, token.ch = c, ++at_; break;
    case '"':
      token.kind = Token::Kind::Literal;
      ok = quoted(0);
      break;
    case '\'': ok = char_or_lifetime(token); break;
    default:
      // The prefixed forms are tested before identifiers because `b`, `c` and `r` are identifier
      // bytes too; otherwise `b"x"` would split into an identifier and a string.
      if ((c == 'b' || c == 'c') && second == '"') {
        token.kind = Token::Kind::Literal;
        ok = quoted(1);
      } else if ((c == 'b' || c == 'c') && raw_after) {
        token.kind = Token::Kind::Literal;
        // `token.begin` was set before this step, so the prefix stays inside the token's range.
        ++at_;
        ok = raw_quoted(0);
      } else if (c == 'b' && second == '\'') {
        ++at_;
        ok = char_or_lifetime(token);
        token.kind = Token::Kind::Literal;
      } else if (c == 'r' &&
                 (second == '"' ||
                  (second == '#' && (at_ + 2 >= text_.size() || !is_ident_byte(text_, at_ + 2))) ||
                  (second == '#' && peek(2) == '#'))) {
        token.kind = Token::Kind::Literal;
        ok = raw_quoted(0);
      } else if (is_digit(c)) {
        // Digits are identifier bytes as well, so this branch has to precede the identifier one.
        token.kind = Token::Kind::Literal;
        number();
      } else if (c == 'r' && second == '#') {
        token.kind = Token::Kind::Ident;  // a raw identifier
        at_ += 2;
        ident_continue();
      } else if (is_ident_byte(text_, at_)) {
        token.kind = Token::Kind::Ident;
        ident_continue();
      } else if (is_punct_char(c)) {
        token.kind = Token::Kind::Punct, token.ch = c, ++at_;
        // Each mark is its own token: `>>=` gives three, with joint true, true and false. In `+//`
        // the slash opens a comment, so the plus is not joint.
        const bool comment = peek() == '/' && (peek(1) == '/' || peek(1) == '*');
        token.joint = is_punct_char(peek()) && !comment;
      } else {
        return fail("unknown start of token: " + std::string(1, c), at_);
      }
  }
  // The failing helper has already recorded the error through fail(), so the partly filled token
  // is dropped for a default one, whose kind is `End`.
  if (!ok) return Token{};
  token.end = at_;
  return token;
}

}  // namespace kairon_expand
