//===- lexer.cpp - Rust source text as tokens, one at a time --------------===//
//
// In the shape of rustc's lexer: a cursor over the source, one function per
// grammar rule, and `next()` handing each token to its rule. What the rules
// decide, as rustc does:
//
//  - punctuation marks are one character each, joint when another
//    punctuation character follows at once (so `::` is a joint `:` and an
//    alone `:`), a comment breaking the glue;
//  - `'a` is a lifetime unless a quote closes it (`'a'`);
//  - numbers: `0b`, `0o`, `0x`, underscores, `1.5`, `1.`, `1e3`; `1..2`
//    is `1` `..` `2` and `1.e3` is `1` `.` `e3`;
//  - characters, byte characters, strings, byte strings, C strings and
//    their raw forms with up to 255 `#` marks, escapes checked;
//  - block comments nest.
//
//===----------------------------------------------------------------------===//
#include "lexer.hpp"

#include <algorithm>

#include "escapes.hpp"
#include "unicode.hpp"

namespace kairon_text_host {

namespace {

[[nodiscard]] bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

[[nodiscard]] bool is_hex_digit(char c) {
  return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The caller must have checked that `c` is a hex digit; for another character the subtraction
// gives a meaningless number.
[[nodiscard]] unsigned hex_value(char c) {
  if (is_ascii_digit(c)) return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return static_cast<unsigned>(c - 'A' + 10);
}

// The characters of punctuation marks (the apostrophe of a lifetime aside).
[[nodiscard]] bool is_punct_char(char c) {
  // Quotes and brackets are not in the list, so a mark standing right before one, such as the `&`
  // of `&'a`, is not joint.
  switch (c) {
    case '=':
    case '<':
    case '>':
    case '!':
    case '~':
    case '+':
    case '-':
    case '*':
    case '/':
    case '%':
    case '^':
    case '&':
    case '|':
    case '@':
    case '.':
    case ',':
    case ';':
    case ':':
    case '#':
    case '$':
    case '?': return true;
    default: return false;
  }
}

// `c` as text for a message, in backquotes.
[[nodiscard]] std::string quoted_text(std::string_view c) {
  std::string text;
  text.reserve(c.size() + 2);
  text += '`';
  text += c;
  text += '`';
  return text;
}

// A character as rustc names it in "unknown start of token": printable
// ASCII as it is, anything else as `\u{...}` (`\t`, `\n`, `\r` by name).
[[nodiscard]] std::string escaped_char(char32_t c) {
  if (c >= 0x20 && c <= 0x7E) return std::string(1, static_cast<char>(c));
  switch (c) {
    case '\t': return "\\t";
    case '\n': return "\\n";
    case '\r': return "\\r";
    default: break;
  }
  std::string escaped;
  append_unicode_escape(escaped, c);
  return escaped;
}

}  // namespace

Position position_of(std::string_view source, std::size_t offset) {
  offset = std::min(offset, source.size());
  Position position{1, 1};
  std::size_t line_start = 0;
  // A line break at the offset itself is not counted: it still belongs to the line it ends.
  for (std::size_t i = source.find('\n'); i != std::string_view::npos && i < offset;
       i = source.find('\n', i + 1)) {
    ++position.line;
    line_start = i + 1;
  }
  position.column = static_cast<std::uint32_t>(offset - line_start + 1);
  return position;
}

// Both bounds are clamped to the source. Offsets stay relative to the whole source even when only
// a part of it is lexed, so tokens and errors need no translation.
Lexer::Lexer(std::string_view source, std::size_t begin, std::size_t end) noexcept
    : source_(source), at_(std::min(begin, source.size())), end_(std::min(end, source.size())) {}

// Records the error and ends the lexing: with done_ set and at_ moved to end_, later calls of
// next() only give the empty token at the end. The error's Position is left blank here; just the
// byte offsets are filled in.
Token Lexer::fail(std::string message, std::size_t offset, std::size_t length) {
  error_ = LexError{std::move(message), Position{}, offset, offset + length};
  done_ = true;
  at_ = end_;
  Token token;
  token.kind = TokenKind::Error;
  token.begin = token.end = static_cast<std::uint32_t>(offset);
  return token;
}

// The false result lets a rule fail and return in one statement. The token that fail() builds is
// dropped, since next() makes an Error token of its own when a rule returns false.
bool Lexer::fail_inside(std::string message, std::size_t offset) {
  (void)fail(std::move(message), offset);
  return false;
}

bool Lexer::fail_on(LexError error) {
  const std::size_t begin = error.offset;
  (void)fail(std::move(error.message), begin, error.end - begin);
  // These have to follow the call of fail(), which replaces error_ as a whole and would wipe them
  // out.
  error_.code = std::move(error.code);
  error_.label = std::move(error.label);
  error_.notes = std::move(error.notes);
  return false;
}

// rustc reserves `ident#`, `ident"` and `ident'` for prefixes (since Rust
// 2021); `r#` cannot make a raw identifier of a path keyword or `_`.
bool Lexer::identifier_end(std::size_t start, bool raw) {
  if (raw) {
    // The two skipped bytes are the `r#`, so the name alone is compared.
    const std::string_view name = source_.substr(start + 2, at_ - start - 2);
    if (name == "self" || name == "super" || name == "crate" || name == "Self" || name == "_") {
      std::string message(1, '`');
      message.append(name).append("` cannot be a raw identifier");
      return fail_on({std::move(message), {}, start, at_});
    }
    return true;
  }
  // at_ stands just after the identifier. Prefixes that start a literal, as in `b"..."`, are taken
  // by prefixed() before it comes here, so `foo"x"` fails while `foo "x"` passes.
  const char next = peek();
  if (next != '#' && next != '"' && next != '\'') return true;
  std::string message = "prefix `";
  message.append(source_.substr(start, at_ - start)).append("` is unknown");
  LexError error{std::move(message), {}, start, at_};
  error.label = "unknown prefix";
  error.notes.push_back({false, "prefixed identifiers and literals are reserved since Rust 2021"});
  // The range is empty, so the replacement inserts one space between the prefix and what follows
  // it.
  error.notes.push_back({true, "consider inserting whitespace here", true, at_, at_, " "});
  return fail_on(std::move(error));
}

// Must run before the first token is read: it steps over a byte order mark and a `#!` line that
// would otherwise be lexed as tokens.
void Lexer::skip_file_start() noexcept {
  if (source_.substr(at_, 3) == "\xEF\xBB\xBF") at_ += 3;
  if (peek() != '#' || peek(1) != '!') return;
  // `#![attr]` is an inner attribute, whatever trivia stands between.
  Lexer after(source_, at_ + 2, end_);
  bool spaced = false;
  // The look ahead runs in a second lexer, so neither its position nor an error it meets touches
  // this one. If the trivia cannot be skipped, or something other than `[` follows, the line is
  // skipped as a shebang. Its line break stays for skip_trivia().
  if (after.skip_trivia(spaced) && after.peek() == '[') return;
  while (!at_end() && peek() != '\n') ++at_;
}

// trivia := ( white-space | '//' line | '/*' block-comment )*   (no doc comment)
bool Lexer::skip_trivia(bool& spaced) {
  // Stops at the first byte that is not trivia. False means an unterminated block comment, with
  // the error already recorded. `spaced` is only ever set to true, so the caller must start it at
  // false.
  while (!at_end()) {
    const char c = peek();
    if (c == ' ' || c == '\n' || c == '\t' || c == '\r' || c == '\v' || c == '\f') {
      ++at_;
      spaced = true;
      continue;
    }
    if (c == '/' && peek(1) == '/') {
      // `///` (not `////`) and `//!` are doc comments.
      const bool doc = peek(2) == '!' || (peek(2) == '/' && peek(3) != '/');
      // at_ stays on the slash, so that next() finds the doc comment there and makes a token of
      // it.
      if (doc) return true;
      while (!at_end() && peek() != '\n') ++at_;
      spaced = true;
      continue;
    }
    if (c == '/' && peek(1) == '*') {
      // `/**` (not `/***` or `/**/`) and `/*!` are doc comments.
      const bool doc = peek(2) == '!' || (peek(2) == '*' && peek(3) != '*' && peek(3) != '/');
      if (doc) return true;
      if (!skip_block_comment()) return false;
      spaced = true;
      continue;
    }
    if (static_cast<unsigned char>(c) >= 0x80) {
      // The view is cut at end_ but still starts at 0: a character cannot be read across the end
      // of the lexed range, and at_ remains a valid index. Malformed bytes have length 0 and end
      // the trivia, leaving next() to report them.
      const CodePoint point = decode_utf8(source_.substr(0, end_), at_);
      if (point.length > 0 && is_whitespace(point.value)) {
        at_ += point.length;
        spaced = true;
        continue;
      }
    }
    break;
  }
  return true;
}

// block-comment := '/*' ( block-comment | any )* '*/'
bool Lexer::skip_block_comment() {
  const std::size_t start = at_;
  at_ += 2;
  std::size_t depth = 1;
  while (depth > 0) {
    if (at_end()) {
      LexError error{"unterminated block comment", {}, start, end_};
      error.code = "E0758";
      return fail_on(std::move(error));
    }
    const char c = peek();
    if (c == '/' && peek(1) == '*') {
      at_ += 2;
      ++depth;
    } else if (c == '*' && peek(1) == '/') {
      at_ += 2;
      --depth;
    } else {
      ++at_;
    }
  }
  return true;
}

// doc-comment := ( '///' | '//!' ) line | ( '/**' | '/*!' ) block '*/'
// Its text becomes a string literal: rustc refuses a bare CR in it.
bool Lexer::doc_comment(Token& token) {
  // Entered only where skip_trivia() stopped at a doc comment, with at_ on its first slash. The
  // text is checked but not stored; both errors point at the start of the comment, not at the
  // faulty character.
  const std::size_t start = at_;
  token.kind = peek(2) == '!' ? TokenKind::InnerDoc : TokenKind::OuterDoc;
  std::string_view text;
  if (peek(1) == '/') {
    // To the line's end, as rustc's token ends: before its line break, CR
    // LF or LF.
    while (!at_end() && peek() != '\n' && !(peek() == '\r' && peek(1) == '\n')) ++at_;
    text = source_.substr(start + 3, at_ - start - 3);
  } else {
    if (!skip_block_comment()) return false;
    text = source_.substr(start + 3, at_ - start - 5);
  }
  for (std::size_t i = 0; i < text.size();) {
    const CodePoint c = decode_utf8(text, i);
    // This return also keeps the loop finite, as a length of 0 would never advance i.
    if (c.length == 0) return fail_inside("invalid UTF-8 in source", start);
    if (c.value == '\r') return fail_inside("bare CR not allowed in doc-comment", start);
    i += c.length;
  }
  return true;
}

// Closes the token at the current position, so it must be called after the rule has moved at_ past
// the token's last byte.
Token Lexer::finish(Token token) const noexcept {
  token.end = static_cast<std::uint32_t>(at_);
  return token;
}

// Skips trivia, notes where the token begins and picks a rule by the first byte. The rules move
// at_ forward and report through their result; on false, next() answers with an Error token while
// the details wait in error_.
Token Lexer::next() {
  Token token;
  // Set at the end of input and after a failure. Further calls are harmless and repeat the same
  // empty token at end_.
  if (done_) {
    token.begin = token.end = static_cast<std::uint32_t>(end_);
    return token;
  }
  bool spaced = false;
  if (!skip_trivia(spaced)) return Token{TokenKind::Error, 0, false, false, token.begin, token.end};
  token.spaced = spaced;
  token.begin = static_cast<std::uint32_t>(at_);
  if (at_end()) {
    done_ = true;
    token.end = token.begin;
    return token;
  }
  const char c = peek();
  switch (c) {
    case '(':
    case '{':
    case '[':
      token.kind = TokenKind::Open;
      token.ch = c;
      ++at_;
      return finish(token);
    case ')':
    case '}':
    case ']':
      token.kind = TokenKind::Close;
      token.ch = c;
      ++at_;
      return finish(token);
    case '"':
      token.kind = TokenKind::Literal;
      if (!quoted(Quoted::Str, 0))
        return Token{TokenKind::Error, 0, false, spaced, token.begin, token.begin};
      return finish(token);
    case '\'':
      if (!char_or_lifetime(token))
        return Token{TokenKind::Error, 0, false, spaced, token.begin, token.begin};
      return finish(token);
    case '/':
      // Plain comments are gone by now, so two such characters can only open a doc comment. A
      // single `/` leaves the switch and becomes punctuation.
      if (peek(1) == '/' || peek(1) == '*') {
        if (!doc_comment(token))
          return Token{TokenKind::Error, 0, false, spaced, token.begin, token.begin};
        return finish(token);
      }
      break;
    // Ordinary identifiers with these first letters, such as `break` or `crate`, take this path
    // too; prefixed() sorts them out.
    case 'b':
    case 'c':
    case 'r':
      if (!prefixed(token))
        return Token{TokenKind::Error, 0, false, spaced, token.begin, token.begin};
      return finish(token);
    default: break;
  }
  if (is_ascii_digit(c)) {
    token.kind = TokenKind::Literal;
    if (!number()) return Token{TokenKind::Error, 0, false, spaced, token.begin, token.begin};
    return finish(token);
  }
  if (is_punct_char(c)) {
    token.kind = TokenKind::Punct;
    token.ch = c;
    ++at_;
    const char after = peek();
    // In `+//x` the next character is a punctuation character, but it opens a comment, so the `+`
    // is not joint.
    const bool comment = after == '/' && (peek(1) == '/' || peek(1) == '*');
    token.joint = is_punct_char(after) && !comment;
    return finish(token);
  }
  const CodePoint point = decode_utf8(source_.substr(0, end_), at_);
  if (point.length == 0) return fail("invalid UTF-8 in source", at_);
  if (is_id_start(point.value) || is_emoji(point.value)) {
    token.kind = TokenKind::Ident;
    const std::size_t start = at_;
    // An emoji is consumed here because id_continue() need not accept it. Any other first
    // character is left for identifier_rest(), which takes it as part of the run.
    token.emoji = !is_id_start(point.value);
    if (token.emoji) at_ += point.length;
    identifier_rest(token);
    // The flag is read again because identifier_rest() may have set it. An identifier with an
    // emoji anywhere in it skips the check for reserved prefixes.
    if (!token.emoji && !identifier_end(start, false)) {
      return Token{TokenKind::Error, 0, false, spaced, token.begin, token.begin};
    }
    return finish(token);
  }
  return fail("unknown start of token: " + escaped_char(point.value), at_, point.length);
}

// Takes as many identifier characters as there are, possibly none, and cannot fail. ASCII is
// decided without decoding; malformed UTF-8 just ends the run and is met again by whatever reads
// next.
void Lexer::id_continue() {
  while (!at_end()) {
    const char c = peek();
    if (static_cast<unsigned char>(c) < 0x80) {
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || is_ascii_digit(c) || c == '_'))
        return;
      ++at_;
      continue;
    }
    const CodePoint point = decode_utf8(source_.substr(0, end_), at_);
    if (point.length == 0 || !is_id_continue(point.value)) return;
    at_ += point.length;
  }
}

// Alternates runs of identifier characters with single emoji until neither follows, so letters
// before and after an emoji end up in one token.
void Lexer::identifier_rest(Token& token) {
  while (true) {
    id_continue();
    const CodePoint point = decode_utf8(source_.substr(0, end_), at_);
    if (point.length == 0 || !is_emoji(point.value)) return;
    token.emoji = true;
    at_ += point.length;
  }
}

// prefixed := "b'" byte | 'b"' byte-string | 'br' raw-byte-string
//           | 'r#' raw-ident | 'r' raw-string | 'c"' c-string | 'cr' raw-c-string
//           | ident
bool Lexer::prefixed(Token& token) {
  const char first = peek();
  const char second = peek(1);
  const char third = peek(2);
  // After `br` or `cr` only a quote or a `#` makes a raw string. In `break` the third character is
  // `e`, so it goes on to be an identifier.
  const bool raw_after_second = third == '"' || third == '#';
  token.kind = TokenKind::Literal;
  if (first == 'b') {
    if (second == '\'') {
      const std::size_t start = at_;
      // char_body() expects to start after the opening quote, while `start` keeps the offset of
      // the `b` for messages.
      at_ += 2;
      return char_body(Quoted::Byte, start);
    }
    if (second == '"') return quoted(Quoted::ByteStr, 1);
    if (second == 'r' && raw_after_second) return raw_quoted(Quoted::ByteStr, 1);
  } else if (first == 'c') {
    if (second == '"') return quoted(Quoted::CStr, 1);
    if (second == 'r' && raw_after_second) return raw_quoted(Quoted::CStr, 1);
  } else {
    if (second == '#') {
      // `r#` opens both raw identifiers and raw strings. An identifier start after the `#` decides
      // for the first, as in `r#type`; `r#"` and `r##"` fall through to raw_quoted().
      const CodePoint after = decode_utf8(source_.substr(0, end_), at_ + 2);
      if (after.length > 0 && is_id_start(after.value)) {
        token.kind = TokenKind::Ident;
        const std::size_t start = at_;
        at_ += 2;
        id_continue();
        return identifier_end(start, true);
      }
    }
    if (second == '"' || second == '#') return raw_quoted(Quoted::Str, 0);
  }
  // No literal form matched, so the kind set above is replaced. A reserved prefix still fails
  // here: `c'x'` has no rule of its own, and identifier_end() rejects the `c` before the quote.
  token.kind = TokenKind::Ident;
  const std::size_t start = at_;
  identifier_rest(token);
  return token.emoji || identifier_end(start, false);
}

// number := ( '0b' digits | '0o' digits | '0x' hex-digits | digits )
//           ( '.' digits? exponent? | exponent )? suffix?
//   where '.' counts only when neither '.' nor an identifier follows it.
bool Lexer::number() {
  const std::size_t start = at_;
  unsigned base = 10;
  if (peek() == '0' && (peek(1) == 'b' || peek(1) == 'o' || peek(1) == 'x')) {
    base = peek(1) == 'b' ? 2 : peek(1) == 'o' ? 8 : 16;
    at_ += 2;
  }
  bool any_digit = false;
  while (true) {
    const char c = peek();
    // Binary and octal numbers accept every decimal digit at this point, so that a wrong one is
    // reported instead of ending the number and starting another token.
    const bool digit = base == 16 ? is_hex_digit(c) : is_ascii_digit(c);
    if (c == '_') {
      ++at_;
    } else if (digit) {
      // In `0o18` the 8 has value 8, which is not below base 8, so the error covers that one byte.
      if (hex_value(c) >= base) {
        return fail_on(
            {"invalid digit for a base " + std::to_string(base) + " literal", {}, at_, at_ + 1});
      }
      any_digit = true;
      ++at_;
    } else {
      break;
    }
  }
  // Underscores do not count as digits: `0x_` fails, `0b_1` passes.
  if (!any_digit) {
    LexError error{"no valid digits found for number", {}, start, at_};
    error.code = "E0768";
    return fail_on(std::move(error));
  }

  bool is_float = false;
  const char next = peek();
  // A second dot means a range, so in `1..2` the number ends before the dots. In base 16 an `e`
  // never gets this far, as the loop above has taken it as a digit.
  if (next == '.' && peek(1) != '.') {
    const CodePoint after = decode_utf8(source_.substr(0, end_), at_ + 1);
    // An identifier after the dot makes it a field or method access: `1.foo` leaves the dot for
    // the next token.
    if (after.length == 0 || !is_id_start(after.value)) {
      is_float = true;
      ++at_;
      if (is_ascii_digit(peek())) {
        while (is_ascii_digit(peek()) || peek() == '_') ++at_;
        // Only reached after a digit of the fraction, as in `1.5e3`.
        if ((peek() == 'e' || peek() == 'E') && !exponent(start)) return false;
      }
    }
  } else if (next == 'e' || next == 'E') {
    is_float = true;
    if (!exponent(start)) return false;
  }
  // Checked once the fraction and exponent are consumed, so the error for `0x1.5` covers the whole
  // literal.
  if (is_float && base != 10) {
    const char* name = base == 2 ? "binary" : base == 8 ? "octal" : "hexadecimal";
    return fail_on({std::string(name) + " float literal is not supported", {}, start, at_});
  }
  suffix();
  return true;
}

// exponent := ( 'e' | 'E' ) ( '+' | '-' )? '_'* digit ( digit | '_' )*
bool Lexer::exponent(std::size_t start) {
  // Steps over the `e` the caller has seen. `start` is the start of the whole number, which the
  // error range covers.
  ++at_;
  if (peek() == '+' || peek() == '-') ++at_;
  bool any_digit = false;
  while (is_ascii_digit(peek()) || peek() == '_') {
    // An underscore alone is not enough: `1e_3` passes, `1e_` fails.
    any_digit = any_digit || peek() != '_';
    ++at_;
  }
  if (!any_digit) return fail_on({"expected at least one digit in exponent", {}, start, at_});
  return true;
}

// suffix := id-start id-continue*   (directly after a literal)
void Lexer::suffix() {
  // A suffix is optional, so this cannot fail, and its name is not checked: `1u8` and `1abc` both
  // lex as one literal.
  const CodePoint c = decode_utf8(source_.substr(0, end_), at_);
  if (c.length > 0 && is_id_start(c.value)) id_continue();
}

// char-or-lifetime := '\'' char-body | lifetime
//   a lifetime when an identifier character follows and the character after
//   it is not a closing '\''
// lifetime := '\'' id-start id-continue*
bool Lexer::char_or_lifetime(Token& token) {
  const std::size_t start = at_;
  const CodePoint first = decode_utf8(source_.substr(0, end_), at_ + 1);
  // Looks one character past the first: `'a'` has a quote there and is a character, `'ab` has none
  // and is taken as a lifetime. The first character's own length is added because it may take
  // several bytes.
  const bool lifetime_like =
      first.length > 0 &&
      (is_id_start(first.value) || (first.value >= '0' && first.value <= '9')) &&
      peek(1 + first.length) != '\'';
  if (lifetime_like) {
    ++at_;
    const bool starts_with_digit = is_ascii_digit(peek());
    id_continue();
    // A quote after the whole run means a character literal with too much in it, such as `'ab'`.
    // This comes before the digit check, so `'12'` gets this message and `'1a` the one about
    // lifetimes.
    if (peek() == '\'')
      return fail_inside("character literal may only contain one codepoint", start);
    if (starts_with_digit) {
      LexError error{"lifetimes cannot start with a number", {}, start, at_};
      error.notes.push_back({true, "add `'` to close the char literal", true, at_, at_, "'"});
      return fail_on(std::move(error));
    }
    token.kind = TokenKind::Lifetime;
    return true;
  }
  token.kind = TokenKind::Literal;
  ++at_;
  return char_body(Quoted::Char, start);
}

// char-body := ( escape | plain-char ) '\'' suffix?   (after the opening '\'')
bool Lexer::char_body(Quoted kind, std::size_t start) {
  // at_ must be just after the opening quote; `start` is where the literal begins, a `b` included.
  // The end is tested first, so the checks below look at a real character.
  if (at_end()) {
    LexError error{"unterminated character literal", {}, start, end_};
    error.code = "E0762";
    return fail_on(std::move(error));
  }
  const char c = peek();
  if (c == '\'') {
    // Three quotes in a row are an unescaped quote as the content; two are an empty literal.
    if (peek(1) == '\'') return fail_inside("character constant must be escaped: `'`", start);
    return fail_inside("empty character literal", start);
  }
  if (c == '\n' || c == '\r' || c == '\t') {
    return fail_inside("character constant must be escaped", at_);
  }
  // Either way at_ moves past exactly one character or escape, so the closing quote has to be
  // next.
  if (c == '\\') {
    if (!escape(kind)) return false;
  } else if (!plain_char(kind)) {
    return false;
  }
  if (peek() != '\'') {
    LexError error{"unterminated character literal", {}, start, at_};
    error.code = "E0762";
    return fail_on(std::move(error));
  }
  ++at_;
  suffix();
  return true;
}

namespace {

namespace string = kairon_macros::string_literal;

// What a non-ASCII character is in source text: well-formed UTF-8, and
// none in a byte literal.
[[nodiscard]] string::Stop source_character(kairon_macros::StringView text, std::size_t at,
                                            string::Quoted kind) {
  // Serves both as the callback of the string walks and as a direct call from plain_char(). UTF-8
  // is checked before the byte kinds are refused, so broken bytes are reported as such in every
  // kind of literal.
  const CodePoint point = decode_utf8(std::string_view(text.data(), text.size()), at);
  if (point.length == 0) return {at, string::Fault::InvalidUtf8};
  if (string::of_bytes(kind)) return {at, string::Fault::NonAscii};
  return {at + point.length};
}

// The walk of the literals the lexer only checks: their units go nowhere.
[[nodiscard]] string::Walker checking() noexcept {
  // The lexer needs only the offset where a literal ends or goes wrong, so the callbacks for text
  // and escapes do nothing. Just the character callback has an effect, as it can stop the walk.
  string::Walker walker;
  walker.text = [](void*, std::size_t, std::size_t) {};
  walker.escaped = [](void*, std::size_t, std::size_t, const string::Written&) {};
  walker.character = source_character;
  return walker;
}

}  // namespace

// plain-char := any code point but '\\' (ASCII only in byte literals)
bool Lexer::plain_char(Quoted kind) {
  // char_body() has already dealt with the quote, the backslash and the line breaks, so any other
  // ASCII byte is accepted as it stands.
  if (static_cast<unsigned char>(peek()) < 0x80) {
    ++at_;
    return true;
  }
  const string::Stop stop = source_character(walked(), at_, kind);
  if (!stop) return literal_fault(stop, kind, false, 0);
  at_ = stop.at;
  return true;
}

// quoted := prefix? cooked suffix?   (string_literal/units.hpp)
bool Lexer::quoted(Quoted kind, std::size_t prefix) {
  // `prefix` counts the bytes before the quote, so the walk begins at the first byte of the
  // content: at_ + 2 for `b"x"`, at_ + 1 for `"x"`. On success at_ takes the offset where the walk
  // stopped, and a suffix is looked for there.
  const string::Stop stop = string::cooked(walked(), at_, at_ + prefix + 1, kind, checking());
  if (!stop) return literal_fault(stop, kind, false, prefix);
  at_ = stop.at;
  suffix();
  return true;
}

// raw-quoted := prefix? 'r' raw suffix?   (string_literal/units.hpp)
bool Lexer::raw_quoted(Quoted kind, std::size_t prefix) {
  // The same sum as in quoted(), but the extra byte is the `r`: the walk starts on the first `#`
  // or, without any, on the quote.
  const string::Stop stop = string::raw(walked(), at_, at_ + prefix + 1, kind, checking());
  if (!stop) return literal_fault(stop, kind, true, prefix);
  at_ = stop.at;
  suffix();
  return true;
}

// escape, at the backslash   (string_literal/units.hpp)
bool Lexer::escape(Quoted kind) {
  // The value of the escape is thrown away; only the offset after it matters for lexing.
  string::Written written;
  const string::Stop stop = string::escape(walked(), at_, kind, written);
  if (!stop) return literal_fault(stop, kind, false, 0);
  at_ = stop.at;
  return true;
}

// Turns a fault of the string walk into the lexer's error and returns false for each real fault,
// so callers can return its result. `raw` chooses between wordings, and `prefix` moves the start
// of an unterminated literal's range past its prefix letter.
bool Lexer::literal_fault(string::Stop stop, Quoted kind, bool raw, std::size_t prefix) {
  using string::Fault;
  switch (stop.fault) {
    case Fault::Unterminated: {
      if (raw) return fail_inside("unterminated raw string", stop.at);
      const bool bytes = kind == Quoted::ByteStr;
      LexError error{
          bytes ? "unterminated double quote byte string" : "unterminated double quote string",
          {},
          stop.at + prefix,
          end_};
      error.code = bytes ? "E0766" : "E0765";
      return fail_on(std::move(error));
    }
    case Fault::BareCr:
      return fail_inside(raw ? "bare CR not allowed in raw string"
                             : "bare CR not allowed in string, use \\r instead",
                         stop.at);
    case Fault::NonAscii:
      return fail_inside(kind == Quoted::Byte ? "non-ASCII character in byte literal"
                                              : "non-ASCII character in byte string literal",
                         stop.at);
    case Fault::InvalidUtf8: return fail_inside("invalid UTF-8 in source", stop.at);
    case Fault::UnterminatedEscape: return fail_inside("unterminated escape", stop.at);
    case Fault::UnknownEscape: {
      const std::size_t escape_start = stop.at;
      // stop.at is the backslash; the message and the range name the character after it.
      const std::size_t at = escape_start + 1;
      const CodePoint point = decode_utf8(source_.substr(0, end_), at);
      // A malformed character still gets a range of one byte, so the message has something to
      // show.
      const std::size_t length = point.length == 0 ? 1 : point.length;
      std::string message = "unknown character escape: ";
      message.append(quoted_text(source_.substr(at, length)));
      LexError error{std::move(message), {}, at, at + length};
      error.label = "unknown character escape";
      error.notes.push_back({true,
                             "for more information, visit "
                             "<https://doc.rust-lang.org/reference/tokens.html#literals>"});
      // Offered for plain strings alone: the replacement text starts with a bare `r`.
      if (kind == Quoted::Str) {
        // The whole literal as a raw string, where its closing quote is in sight.
        const std::size_t open = source_.rfind('"', escape_start);
        std::size_t close = at;
        while (close < end_ && source_[close] != '"') close += source_[close] == '\\' ? 2 : 1;
        // The scan steps two bytes over a backslash and can run past end_, so the bound is tested
        // again. Without a closing quote there is nothing to rewrite and the note is left out.
        if (open != std::string_view::npos && close < end_) {
          // For `"\d"` the quotes stand at 0 and 3, so four bytes are replaced by `r"\d"`.
          error.notes.push_back(
              {true,
               "if you meant to write a literal backslash (perhaps escaping in a "
               "regular expression), consider a raw string literal",
               true, open, close + 1,
               std::string(1, 'r').append(source_.substr(open, close + 1 - open))});
        }
      }
      return fail_on(std::move(error));
    }
    case Fault::HexDigit:
      return fail_inside("invalid character in numeric character escape", stop.at);
    case Fault::HexOutOfRange: return fail_inside("out of range hex escape", stop.at);
    case Fault::NulInCString:
      return fail_inside("null characters in C string literals are not supported", stop.at);
    case Fault::UnicodeInBytes: return fail_inside("unicode escape in byte string", stop.at);
    case Fault::UnicodeNoBrace: return fail_inside("incorrect unicode escape sequence", stop.at);
    case Fault::UnicodeEmpty: return fail_inside("empty unicode escape", stop.at);
    case Fault::UnicodeUnderscoreFirst:
      return fail_inside("invalid start of unicode escape: `_`", stop.at);
    case Fault::UnicodeOverlong: return fail_inside("overlong unicode escape", stop.at);
    case Fault::UnicodeUnterminated: return fail_inside("unterminated unicode escape", stop.at);
    case Fault::UnicodeCharacter:
      return fail_inside("invalid character in unicode escape", stop.at);
    case Fault::UnicodeOutOfRange: return fail_inside("invalid unicode character escape", stop.at);
    case Fault::UnicodeSurrogate:
      return fail_inside("unicode escape must not be a surrogate", stop.at);
    case Fault::TooManyHashes:
      return fail_inside(
          "too many `#` symbols: raw strings may be delimited by up to 255 `#` symbols", stop.at);
    case Fault::RawDelimiter:
      return fail_inside("found invalid character; only `#` is allowed in raw string delimitation",
                         stop.at);
    // Callers come here only with a fault, so this case is not expected. Naming it instead of
    // writing a default lets a compiler warn when a new fault has no case.
    case Fault::None: break;
  }
  return true;
}

}  // namespace kairon_text_host
