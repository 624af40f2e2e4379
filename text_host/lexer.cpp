//===- lexer.cpp - Rust token text into token trees -----------------------===//
//
// A lexer of Rust token text, in the shape of rustc's: a cursor over the
// source, one function per grammar rule and a driver loop that hands each
// token to its rule. It produces what `proc_macro` gives a macro:
//
//  - identifiers and keywords, raw ones (`r#version`) with their prefix;
//  - punctuation marks one character each, joint when another punctuation
//    character follows at once (so `::` is a joint `:` and an alone `:`);
//  - a lifetime `'a` as a joint `'` followed by the identifier `a`;
//  - literals with their text exactly as written, suffix included: integers
//    (decimal, `0x`, `0o`, `0b`, underscores), floats (`1.5`, `1.`, `1e3`;
//    `1..2` is `1` `..` `2` and `1.e3` is `1` `.` `e3`), characters, byte
//    characters, strings, byte strings, raw strings with `#` marks, raw byte
//    strings, C strings and raw C strings;
//  - groups in parentheses, braces and brackets, nested, each with the host
//    text `proc_macro` renders for it (white space between tokens kept
//    where rustc's printer keeps it);
//  - a doc comment as the attribute rustc makes of it, `#[doc = "..."]`.
//
// Whitespace, line comments and (nested) block comments are skipped.
// Escapes are validated as
// rustc does, so every literal handed on decodes. Every tree gets its own
// span handle, recorded in the `SourceMap` with its line:column range.
// Malformed text is a `LexError` with the position of the fault.
//
// Non-ASCII identifiers are accepted broadly: any code point outside the
// blocks of spaces, punctuation, symbols and emoji counts as a letter.
//
//===----------------------------------------------------------------------===//
#include <string>
#include <vector>

#include "text_host.hpp"

namespace kairon_text_host {

using kairon_macros::Delimiter;
using kairon_macros::Group;
using kairon_macros::Ident;
using kairon_macros::Literal;
using kairon_macros::Punct;
using kairon_macros::Spacing;
using kairon_macros::TokenTree;

namespace {

//===----------------------------------------------------------------------===//
// Characters
//===----------------------------------------------------------------------===//

// One code point and the number of bytes it takes; length 0 at the end of
// the text or for bytes that are not UTF-8.
struct CodePoint {
  char32_t value = 0;
  std::size_t length = 0;
};

[[nodiscard]] bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

[[nodiscard]] CodePoint decode_utf8(std::string_view text, std::size_t at) {
  if (at >= text.size()) return {};
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    return {};
  }
  if (text.size() - at < length) return {};
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!is_continuation(byte)) return {};
    value = (value << 6) | (byte & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {value, length};
}

[[nodiscard]] bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }

[[nodiscard]] bool is_hex_digit(char32_t c) {
  return is_ascii_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

[[nodiscard]] unsigned hex_value(char32_t c) {
  if (is_ascii_digit(c)) return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  return static_cast<unsigned>(c - 'A' + 10);
}

// Rust's Pattern_White_Space.
[[nodiscard]] bool is_whitespace(char32_t c) {
  switch (c) {
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r':
    case ' ':
    case 0x85:
    case 0x200E:
    case 0x200F:
    case 0x2028:
    case 0x2029: return true;
    default: return false;
  }
}

// A non-ASCII code point that may stand in an identifier: everything but
// the blocks of spaces, punctuation, symbols, private use and emoji.
[[nodiscard]] bool is_unicode_letter(char32_t c) {
  if (is_whitespace(c)) return false;
  if (c >= 0x80 && c <= 0xBF) return c == 0xAA || c == 0xB5 || c == 0xBA;
  if (c == 0xD7 || c == 0xF7) return false;
  if (c >= 0x2000 && c <= 0x20FF) return false;
  if (c >= 0x2190 && c <= 0x2BFF) return false;
  if (c >= 0x2E00 && c <= 0x2E7F) return false;
  if (c >= 0x3000 && c <= 0x3004) return false;
  if (c >= 0x3008 && c <= 0x303F) return false;
  if (c >= 0xE000 && c <= 0xF8FF) return false;
  if (c >= 0xFE00 && c <= 0xFE0F) return false;
  if (c >= 0xFF00 && c <= 0xFF0F) return false;
  if (c >= 0xFFF0 && c <= 0xFFFF) return false;
  if (c >= 0x1F000 && c <= 0x1FAFF) return false;
  return true;
}

[[nodiscard]] bool is_id_start(char32_t c) {
  if (c < 0x80) return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
  return is_unicode_letter(c);
}

[[nodiscard]] bool is_id_continue(char32_t c) { return is_id_start(c) || is_ascii_digit(c); }

// The characters of punctuation marks (the apostrophe of a lifetime aside).
[[nodiscard]] bool is_punct_char(char32_t c) {
  return c < 0x80 && c != 0 &&
         std::string_view("=<>!~+-*/%^&|@.,;:#$?").find(static_cast<char>(c)) !=
             std::string_view::npos;
}

// `c` as text for a message, in backquotes.
[[nodiscard]] std::string quoted(std::string_view c) {
  std::string text;
  text.reserve(c.size() + 2);
  text += '`';
  text += c;
  text += '`';
  return text;
}

//===----------------------------------------------------------------------===//
// Cursor
//===----------------------------------------------------------------------===//

// A position in the source, its line and column kept up to date.
class Cursor {
 public:
  explicit Cursor(std::string_view source) : source_(source) {}

  [[nodiscard]] bool at_end() const { return offset_ >= source_.size(); }
  // The byte `ahead` bytes on, or 0 past the end.
  [[nodiscard]] char peek(std::size_t ahead = 0) const {
    return offset_ + ahead < source_.size() ? source_[offset_ + ahead] : '\0';
  }
  // The code point starting `ahead` bytes on.
  [[nodiscard]] CodePoint peek_char(std::size_t ahead = 0) const {
    return decode_utf8(source_, offset_ + ahead);
  }
  // Steps over `count` bytes.
  void bump(std::size_t count = 1) {
    for (; count > 0 && !at_end(); --count, ++offset_) {
      if (source_[offset_] == '\n') {
        ++position_.line;
        position_.column = 1;
      } else {
        ++position_.column;
      }
    }
  }

  [[nodiscard]] std::size_t offset() const { return offset_; }
  [[nodiscard]] Position position() const { return position_; }
  [[nodiscard]] std::string_view text_since(std::size_t start) const {
    return source_.substr(start, offset_ - start);
  }
  // The text from the cursor on.
  [[nodiscard]] std::string_view rest() const { return source_.substr(offset_); }

 private:
  std::string_view source_;
  std::size_t offset_ = 0;
  Position position_{1, 1};
};

//===----------------------------------------------------------------------===//
// Comments
//===----------------------------------------------------------------------===//

// A comment at the start of `text`: none, a plain one, or a doc comment,
// outer (`///`, `/**`) or inner (`//!`, `/*!`). `////`, `/***` and `/**/`
// are plain.
enum class Comment : std::uint8_t { None, Plain, OuterDoc, InnerDoc };

[[nodiscard]] Comment comment_at(std::string_view text) {
  if (text.substr(0, 2) == "//") {
    if (text.substr(0, 3) == "//!") return Comment::InnerDoc;
    if (text.substr(0, 3) == "///" && text.substr(0, 4) != "////") return Comment::OuterDoc;
    return Comment::Plain;
  }
  if (text.substr(0, 2) == "/*") {
    if (text.substr(0, 3) == "/*!") return Comment::InnerDoc;
    if (text.substr(0, 3) == "/**" && text.substr(0, 4) != "/***" && text.substr(0, 4) != "/**/")
      return Comment::OuterDoc;
    return Comment::Plain;
  }
  return Comment::None;
}

// A doc comment's text as the string literal rustc hands a macro: each
// character as `char::escape_debug` writes it (quotes, backslashes and
// control characters escaped).
[[nodiscard]] std::string doc_literal(std::string_view text) {
  std::string literal = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const CodePoint c = decode_utf8(text, i);
    const std::size_t length = c.length == 0 ? 1 : c.length;
    switch (c.value) {
      case '\0': literal += "\\0"; break;
      case '\t': literal += "\\t"; break;
      case '\r': literal += "\\r"; break;
      case '\n': literal += "\\n"; break;
      case '\\': literal += "\\\\"; break;
      case '\'': literal += "\\'"; break;
      case '"': literal += "\\\""; break;
      default:
        if (c.value < 0x20 || c.value == 0x7F) {
          static constexpr char kHex[] = "0123456789abcdef";
          literal += "\\u{";
          if (c.value >= 0x10) literal += kHex[c.value >> 4];
          literal += kHex[c.value & 0xF];
          literal += '}';
        } else {
          literal += text.substr(i, length);
        }
    }
    i += length;
  }
  return literal + '"';
}

//===----------------------------------------------------------------------===//
// Group text
//===----------------------------------------------------------------------===//

[[nodiscard]] bool is_punct_tree(const TokenTree& tree, char ch) {
  const auto* punct = tree.as_punct();
  return punct != nullptr && *punct == ch;
}

// Whether rustc's printer puts a space between two trees written apart:
// none in `x.y`, `$x`, `x,` `x;` `x.`, a call `f(..)` and `#[..]`.
[[nodiscard]] bool space_between(const TokenTree& first, const TokenTree& second) {
  const bool second_is_punct = second.as_punct() != nullptr;
  const bool first_is_punct = first.as_punct() != nullptr;
  if (is_punct_tree(first, '.') && !second_is_punct) return false;
  if (is_punct_tree(first, '$') && second.as_ident() != nullptr) return false;
  if (!first_is_punct &&
      (is_punct_tree(second, ',') || is_punct_tree(second, ';') || is_punct_tree(second, '.')))
    return false;
  const auto* group = second.as_group();
  if (const auto* ident = first.as_ident();
      ident != nullptr && group != nullptr && group->delimiter() == Delimiter::Parenthesis) {
    static constexpr std::string_view kReserved[] = {
        "as",       "break",  "const",   "continue", "crate", "else",  "enum",
        "extern",   "false",  "for",     "if",       "impl",  "in",    "let",
        "loop",     "match",  "mod",     "move",     "mut",   "ref",   "return",
        "self",     "static", "struct",  "super",    "trait", "true",  "type",
        "unsafe",   "use",    "where",   "while",    "async", "await", "dyn",
        "abstract", "become", "box",     "do",       "final", "macro", "override",
        "priv",     "typeof", "unsized", "virtual",  "yield", "try",   "_"};
    const std::string_view word = ident->text();
    bool reserved = false;
    for (const std::string_view k : kReserved) reserved = reserved || word == k;
    return reserved;
  }
  if (is_punct_tree(first, '#') && group != nullptr && group->delimiter() == Delimiter::Bracket)
    return false;
  return true;
}

// How rustc prints the trees of a group written in the source: a space
// between two trees only where the source has white space between them and
// the printer allows one. A group nested in them is printed as written in
// `nested` (empty for the other trees).
[[nodiscard]] std::string content_text(const TokenStream& trees, const std::vector<bool>& spaced,
                                       const std::vector<std::string>& nested) {
  std::string inner;
  for (std::size_t i = 0; i < trees.size(); ++i) {
    inner += nested[i].empty() ? std::string(trees[i].text()) : nested[i];
    if (i + 1 < trees.size() && spaced[i] && space_between(trees[i], trees[i + 1])) inner += ' ';
  }
  return inner;
}

// A group's text around its content. A brace group's content is padded by
// a space: always when the group is printed itself, and as written (white
// space after its `{` or not) when it is printed inside another group.
[[nodiscard]] std::string delimited(Delimiter delimiter, const std::string& inner, bool pad) {
  switch (delimiter) {
    case Delimiter::Parenthesis: return "(" + inner + ")";
    case Delimiter::Bracket: return "[" + inner + "]";
    case Delimiter::Brace:
      if (inner.empty()) return "{}";
      return pad ? "{ " + inner + " }" : "{" + inner + "}";
    case Delimiter::None: return inner;
  }
  return inner;
}

//===----------------------------------------------------------------------===//
// Lexer
//===----------------------------------------------------------------------===//

// What a quoted literal holds, for its escapes and characters.
enum class Quoted : std::uint8_t { Char, Byte, Str, ByteStr, CStr };

[[nodiscard]] bool is_byte_kind(Quoted kind) {
  return kind == Quoted::Byte || kind == Quoted::ByteStr;
}

class Lexer {
 public:
  Lexer(std::string_view source, SourceMap& map) : cursor_(source), map_(map) {}

  [[nodiscard]] bool lex_input(TokenStream& out);
  [[nodiscard]] const LexError& error() const { return error_; }
  [[nodiscard]] Position end_position() const { return cursor_.position(); }

 private:
  struct OpenGroup {
    Delimiter delimiter;
    char open;
    char close;
    Position start;
    TokenStream trees;
    // Whether white space or a comment follows each tree in the source.
    std::vector<bool> spaced;
    // For each tree that is a group, its text inside this one.
    std::vector<std::string> nested;
    // Whether white space or a comment follows the opening delimiter.
    bool open_spaced = false;
  };

  [[nodiscard]] bool fail(std::string message, Position at) {
    error_ = LexError{std::move(message), at};
    return false;
  }
  [[nodiscard]] Span span_from(Position start) { return map_.add({start, cursor_.position()}); }
  void emit(TokenTree tree) {
    if (open_.empty()) return top_.push(std::move(tree));
    open_.back().trees.push(std::move(tree));
    open_.back().spaced.push_back(false);
    open_.back().nested.emplace_back();
  }
  // Marks the last tree of the innermost open group as followed by trivia.
  void mark_spaced() {
    if (open_.empty()) return;
    OpenGroup& group = open_.back();
    if (group.spaced.empty()) {
      group.open_spaced = true;
    } else {
      group.spaced.back() = true;
    }
  }
  void emit_literal(std::size_t start, Position start_position) {
    emit(Literal::from_source(cursor_.text_since(start), span_from(start_position)));
  }
  void eat_id_continue() {
    for (CodePoint c = cursor_.peek_char(); c.length > 0 && is_id_continue(c.value);
         c = cursor_.peek_char()) {
      cursor_.bump(c.length);
    }
  }

  [[nodiscard]] bool skip_trivia();
  [[nodiscard]] bool skip_block_comment();
  [[nodiscard]] bool lex_doc_comment(Comment kind);
  [[nodiscard]] bool lex_token_tree();
  [[nodiscard]] bool lex_open(Delimiter delimiter, char open, char close);
  [[nodiscard]] bool lex_close(char close);
  [[nodiscard]] bool lex_prefixed();
  [[nodiscard]] bool lex_ident();
  [[nodiscard]] bool lex_raw_ident();
  [[nodiscard]] bool lex_punct();
  [[nodiscard]] bool lex_number();
  [[nodiscard]] bool lex_exponent(Position start);
  [[nodiscard]] bool lex_char_or_lifetime();
  [[nodiscard]] bool lex_lifetime();
  [[nodiscard]] bool lex_char_body(Quoted kind, std::size_t start, Position start_position);
  [[nodiscard]] bool lex_quoted(Quoted kind, std::size_t prefix);
  [[nodiscard]] bool lex_raw_quoted(Quoted kind, std::size_t prefix);
  [[nodiscard]] bool lex_escape(Quoted kind);
  [[nodiscard]] bool lex_unicode_escape(Quoted kind, Position escape_start);
  [[nodiscard]] bool lex_plain_char(Quoted kind);
  void lex_suffix();

  Cursor cursor_;
  SourceMap& map_;
  TokenStream top_;
  std::vector<OpenGroup> open_;
  LexError error_;
};

// input := trivia ( token-tree trivia )*
bool Lexer::lex_input(TokenStream& out) {
  while (true) {
    const std::size_t before = cursor_.offset();
    if (!skip_trivia()) return false;
    if (cursor_.offset() != before) mark_spaced();
    if (cursor_.at_end()) break;
    if (!lex_token_tree()) return false;
  }
  if (!open_.empty()) {
    const OpenGroup& group = open_.back();
    return fail("unclosed delimiter: " + quoted(std::string(1, group.open)), group.start);
  }
  out = std::move(top_);
  return true;
}

// trivia := ( whitespace | '//' line-comment | '/*' block-comment )*
bool Lexer::skip_trivia() {
  while (!cursor_.at_end()) {
    const CodePoint c = cursor_.peek_char();
    const Comment comment = comment_at(cursor_.rest());
    if (c.length > 0 && is_whitespace(c.value)) {
      cursor_.bump(c.length);
    } else if (comment == Comment::Plain && cursor_.peek(1) == '/') {
      while (!cursor_.at_end() && cursor_.peek() != '\n') cursor_.bump();
    } else if (comment == Comment::Plain) {
      if (!skip_block_comment()) return false;
    } else {
      break;  // a doc comment is a token
    }
  }
  return true;
}

// block-comment := '/*' ( block-comment | any )* '*/'
bool Lexer::skip_block_comment() {
  const Position start = cursor_.position();
  cursor_.bump(2);
  std::size_t depth = 1;
  while (depth > 0) {
    if (cursor_.at_end()) return fail("unterminated block comment", start);
    if (cursor_.peek() == '/' && cursor_.peek(1) == '*') {
      cursor_.bump(2);
      ++depth;
    } else if (cursor_.peek() == '*' && cursor_.peek(1) == '/') {
      cursor_.bump(2);
      --depth;
    } else {
      cursor_.bump();
    }
  }
  return true;
}

// doc-comment := ( '///' | '//!' ) line | ( '/**' | '/*!' ) block '*/'
// It is the attribute `#[doc = "text"]` (`#![...]` for an inner one, both
// marks alone), all of its tokens on the comment's span, as rustc hands it
// to a macro.
bool Lexer::lex_doc_comment(Comment kind) {
  const Position start_position = cursor_.position();
  const std::size_t start = cursor_.offset();
  std::string_view text;
  if (cursor_.peek(1) == '/') {
    while (!cursor_.at_end() && cursor_.peek() != '\n') cursor_.bump();
    text = cursor_.text_since(start).substr(3);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
  } else {
    if (!skip_block_comment()) return false;
    text = cursor_.text_since(start);
    text = text.substr(3, text.size() - 5);
  }
  // rustc refuses these in a doc comment, whose text becomes a literal.
  for (std::size_t i = 0; i < text.size();) {
    const CodePoint c = decode_utf8(text, i);
    if (c.length == 0) return fail("invalid UTF-8 in source", start_position);
    if (c.value == '\r') return fail("bare CR not allowed in doc-comment", start_position);
    i += c.length;
  }
  const bool inner = kind == Comment::InnerDoc;
  emit(Punct('#', Spacing::Alone, span_from(start_position)));
  if (inner) emit(Punct('!', Spacing::Alone, span_from(start_position)));
  std::string literal = doc_literal(text);
  std::string host_text = "[doc = " + literal + "]";
  TokenStream trees;
  trees.push(Ident("doc", span_from(start_position)));
  trees.push(Punct('=', Spacing::Alone, span_from(start_position)));
  trees.push(Literal::from_source(literal, span_from(start_position)));
  emit(Group(Delimiter::Bracket, std::move(trees), span_from(start_position), host_text));
  return true;
}

// token-tree := group-open | group-close | literal | lifetime | ident | punct
bool Lexer::lex_token_tree() {
  const char c = cursor_.peek();
  switch (c) {
    case '(': return lex_open(Delimiter::Parenthesis, '(', ')');
    case '{': return lex_open(Delimiter::Brace, '{', '}');
    case '[': return lex_open(Delimiter::Bracket, '[', ']');
    case ')':
    case '}':
    case ']': return lex_close(c);
    case '"': return lex_quoted(Quoted::Str, 0);
    case '\'': return lex_char_or_lifetime();
    case 'b':
    case 'c':
    case 'r': return lex_prefixed();
    case '/':
      if (const Comment kind = comment_at(cursor_.rest());
          kind == Comment::OuterDoc || kind == Comment::InnerDoc)
        return lex_doc_comment(kind);
      break;
    default: break;
  }
  const CodePoint point = cursor_.peek_char();
  if (point.length == 0) return fail("invalid UTF-8 in source", cursor_.position());
  if (is_ascii_digit(point.value)) return lex_number();
  if (is_id_start(point.value)) return lex_ident();
  if (is_punct_char(point.value)) return lex_punct();
  return fail("unknown start of token: " + std::string(cursor_.rest().substr(0, point.length)),
              cursor_.position());
}

// group-open := '(' | '{' | '['
bool Lexer::lex_open(Delimiter delimiter, char open, char close) {
  open_.push_back(
      OpenGroup{delimiter, open, close, cursor_.position(), TokenStream(), {}, {}, false});
  cursor_.bump();
  return true;
}

// group-close := ')' | '}' | ']'   (closing the innermost open group)
bool Lexer::lex_close(char close) {
  if (open_.empty()) {
    return fail("unexpected closing delimiter: " + quoted(std::string(1, close)),
                cursor_.position());
  }
  if (open_.back().close != close) {
    return fail("mismatched closing delimiter: " + quoted(std::string(1, close)),
                cursor_.position());
  }
  OpenGroup group = std::move(open_.back());
  open_.pop_back();
  cursor_.bump();
  const Span span = span_from(group.start);
  // The host text is the group as `proc_macro` renders it.
  const std::string inner = content_text(group.trees, group.spaced, group.nested);
  std::string host_text = delimited(group.delimiter, inner, true);
  std::string nested_text = delimited(group.delimiter, inner, group.open_spaced);
  emit(Group(group.delimiter, std::move(group.trees), span, host_text));
  if (!open_.empty()) open_.back().nested.back() = std::move(nested_text);
  return true;
}

// prefixed := "b'" byte | 'b"' byte-string | 'br' raw-byte-string
//           | 'r#' raw-ident | 'r' raw-string | 'c"' c-string | 'cr' raw-c-string
//           | ident
bool Lexer::lex_prefixed() {
  const char first = cursor_.peek();
  const char second = cursor_.peek(1);
  const char third = cursor_.peek(2);
  const bool raw_after_second = third == '"' || third == '#';
  if (first == 'b') {
    if (second == '\'') {
      const std::size_t start = cursor_.offset();
      const Position start_position = cursor_.position();
      cursor_.bump(2);
      return lex_char_body(Quoted::Byte, start, start_position);
    }
    if (second == '"') return lex_quoted(Quoted::ByteStr, 1);
    if (second == 'r' && raw_after_second) return lex_raw_quoted(Quoted::ByteStr, 1);
  } else if (first == 'c') {
    if (second == '"') return lex_quoted(Quoted::CStr, 1);
    if (second == 'r' && raw_after_second) return lex_raw_quoted(Quoted::CStr, 1);
  } else {
    if (second == '#') {
      const CodePoint after = cursor_.peek_char(2);
      if (after.length > 0 && is_id_start(after.value)) return lex_raw_ident();
    }
    if (second == '"' || second == '#') return lex_raw_quoted(Quoted::Str, 0);
  }
  return lex_ident();
}

// ident := id-start id-continue*
bool Lexer::lex_ident() {
  const std::size_t start = cursor_.offset();
  const Position start_position = cursor_.position();
  eat_id_continue();
  emit(Ident(cursor_.text_since(start), span_from(start_position)));
  return true;
}

// raw-ident := 'r#' id-start id-continue*
bool Lexer::lex_raw_ident() {
  const std::size_t start = cursor_.offset();
  const Position start_position = cursor_.position();
  cursor_.bump(2);
  eat_id_continue();
  emit(Ident(cursor_.text_since(start), span_from(start_position)));
  return true;
}

// punct := punct-char   (joint when a punctuation character follows at once)
bool Lexer::lex_punct() {
  const Position start_position = cursor_.position();
  const char ch = cursor_.peek();
  cursor_.bump();
  const char next = cursor_.peek();
  const bool comment_follows = next == '/' && (cursor_.peek(1) == '/' || cursor_.peek(1) == '*');
  const bool joint = is_punct_char(static_cast<unsigned char>(next)) && !comment_follows;
  emit(Punct(ch, joint ? Spacing::Joint : Spacing::Alone, span_from(start_position)));
  return true;
}

// number := ( '0b' digits | '0o' digits | '0x' hex-digits | digits )
//           ( '.' digits? exponent? | exponent )? suffix?
//   where '.' counts only when neither '.' nor an identifier follows it.
bool Lexer::lex_number() {
  const std::size_t start = cursor_.offset();
  const Position start_position = cursor_.position();
  unsigned base = 10;
  if (cursor_.peek() == '0' &&
      (cursor_.peek(1) == 'b' || cursor_.peek(1) == 'o' || cursor_.peek(1) == 'x')) {
    base = cursor_.peek(1) == 'b' ? 2 : cursor_.peek(1) == 'o' ? 8 : 16;
    cursor_.bump(2);
  }
  bool any_digit = false;
  while (true) {
    const char c = cursor_.peek();
    const bool digit = base == 16 ? is_hex_digit(static_cast<unsigned char>(c))
                                  : is_ascii_digit(static_cast<unsigned char>(c));
    if (c == '_') {
      cursor_.bump();
    } else if (digit) {
      if (hex_value(static_cast<unsigned char>(c)) >= base) {
        return fail("invalid digit for a base " + std::to_string(base) + " literal",
                    cursor_.position());
      }
      any_digit = true;
      cursor_.bump();
    } else {
      break;
    }
  }
  if (!any_digit) return fail("no valid digits found for number", start_position);

  bool is_float = false;
  const char next = cursor_.peek();
  if (next == '.' && cursor_.peek(1) != '.') {
    const CodePoint after = cursor_.peek_char(1);
    if (after.length == 0 || !is_id_start(after.value)) {
      is_float = true;
      cursor_.bump();
      if (is_ascii_digit(static_cast<unsigned char>(cursor_.peek()))) {
        while (is_ascii_digit(static_cast<unsigned char>(cursor_.peek())) ||
               cursor_.peek() == '_') {
          cursor_.bump();
        }
        if ((cursor_.peek() == 'e' || cursor_.peek() == 'E') && !lex_exponent(start_position)) {
          return false;
        }
      }
    }
  } else if (next == 'e' || next == 'E') {
    is_float = true;
    if (!lex_exponent(start_position)) return false;
  }
  if (is_float && base != 10) {
    const char* name = base == 2 ? "binary" : base == 8 ? "octal" : "hexadecimal";
    return fail(std::string(name) + " float literal is not supported", start_position);
  }
  lex_suffix();
  emit_literal(start, start_position);
  return true;
}

// exponent := ( 'e' | 'E' ) ( '+' | '-' )? '_'* digit ( digit | '_' )*
bool Lexer::lex_exponent(Position start) {
  cursor_.bump();
  if (cursor_.peek() == '+' || cursor_.peek() == '-') cursor_.bump();
  bool any_digit = false;
  while (is_ascii_digit(static_cast<unsigned char>(cursor_.peek())) || cursor_.peek() == '_') {
    any_digit = any_digit || cursor_.peek() != '_';
    cursor_.bump();
  }
  if (!any_digit) return fail("expected at least one digit in exponent", start);
  return true;
}

// suffix := id-start id-continue*   (directly after a literal)
void Lexer::lex_suffix() {
  const CodePoint c = cursor_.peek_char();
  if (c.length > 0 && is_id_start(c.value)) eat_id_continue();
}

// char-or-lifetime := '\'' char-body | lifetime
//   a lifetime when an identifier character follows and the character after
//   it is not a closing '\''
bool Lexer::lex_char_or_lifetime() {
  const CodePoint first = cursor_.peek_char(1);
  const bool lifetime_like = first.length > 0 &&
                             (is_id_start(first.value) || is_ascii_digit(first.value)) &&
                             cursor_.peek(1 + first.length) != '\'';
  if (lifetime_like) return lex_lifetime();
  const std::size_t start = cursor_.offset();
  const Position start_position = cursor_.position();
  cursor_.bump();
  return lex_char_body(Quoted::Char, start, start_position);
}

// lifetime := '\'' id-start id-continue*   (a joint '\'' and an identifier)
bool Lexer::lex_lifetime() {
  const Position quote_position = cursor_.position();
  cursor_.bump();
  const Position name_position = cursor_.position();
  const std::size_t name_start = cursor_.offset();
  const bool starts_with_digit = is_ascii_digit(static_cast<unsigned char>(cursor_.peek()));
  eat_id_continue();
  if (cursor_.peek() == '\'') {
    return fail("character literal may only contain one codepoint", quote_position);
  }
  if (starts_with_digit) return fail("lifetimes cannot start with a number", quote_position);
  const Span quote_span = map_.add({quote_position, name_position});
  emit(Punct('\'', Spacing::Joint, quote_span));
  emit(Ident(cursor_.text_since(name_start), span_from(name_position)));
  return true;
}

// char-body := ( escape | plain-char ) '\'' suffix?   (after the opening '\'')
bool Lexer::lex_char_body(Quoted kind, std::size_t start, Position start_position) {
  const char c = cursor_.peek();
  if (cursor_.at_end()) return fail("unterminated character literal", start_position);
  if (c == '\'') {
    if (cursor_.peek(1) == '\'')
      return fail("character constant must be escaped: `'`", start_position);
    return fail("empty character literal", start_position);
  }
  if (c == '\n' || c == '\r' || c == '\t') {
    return fail("character constant must be escaped", cursor_.position());
  }
  if (c == '\\') {
    if (!lex_escape(kind)) return false;
  } else if (!lex_plain_char(kind)) {
    return false;
  }
  if (cursor_.peek() != '\'') return fail("unterminated character literal", start_position);
  cursor_.bump();
  lex_suffix();
  emit_literal(start, start_position);
  return true;
}

// plain-char := any code point but '\\' (ASCII only in byte literals)
bool Lexer::lex_plain_char(Quoted kind) {
  const CodePoint c = cursor_.peek_char();
  if (c.length == 0) return fail("invalid UTF-8 in source", cursor_.position());
  if (is_byte_kind(kind) && c.value >= 0x80) {
    return fail(kind == Quoted::Byte ? "non-ASCII character in byte literal"
                                     : "non-ASCII character in byte string literal",
                cursor_.position());
  }
  cursor_.bump(c.length);
  return true;
}

// quoted := prefix? '"' ( escape | CR LF | plain-char )* '"' suffix?
bool Lexer::lex_quoted(Quoted kind, std::size_t prefix) {
  const std::size_t start = cursor_.offset();
  const Position start_position = cursor_.position();
  cursor_.bump(prefix + 1);
  while (true) {
    if (cursor_.at_end()) {
      return fail(is_byte_kind(kind) ? "unterminated double quote byte string"
                                     : "unterminated double quote string",
                  start_position);
    }
    const char c = cursor_.peek();
    if (c == '"') break;
    if (c == '\\') {
      if (!lex_escape(kind)) return false;
    } else if (c == '\r') {
      if (cursor_.peek(1) != '\n') {
        return fail("bare CR not allowed in string, use \\r instead", cursor_.position());
      }
      cursor_.bump(2);
    } else if (!lex_plain_char(kind)) {
      return false;
    }
  }
  cursor_.bump();
  lex_suffix();
  emit_literal(start, start_position);
  return true;
}

// raw-quoted := prefix? 'r' '#'{n} '"' any* '"' '#'{n} suffix?   (n <= 255)
bool Lexer::lex_raw_quoted(Quoted kind, std::size_t prefix) {
  const std::size_t start = cursor_.offset();
  const Position start_position = cursor_.position();
  cursor_.bump(prefix + 1);
  std::size_t hashes = 0;
  while (cursor_.peek() == '#') {
    ++hashes;
    cursor_.bump();
  }
  if (hashes > 255) {
    return fail("too many `#` symbols: raw strings may be delimited by up to 255 `#` symbols",
                start_position);
  }
  if (cursor_.peek() != '"') {
    return fail("found invalid character; only `#` is allowed in raw string delimitation",
                cursor_.position());
  }
  cursor_.bump();
  while (true) {
    if (cursor_.at_end()) return fail("unterminated raw string", start_position);
    const char c = cursor_.peek();
    if (c == '"') {
      std::size_t closing = 0;
      while (closing < hashes && cursor_.peek(1 + closing) == '#') ++closing;
      cursor_.bump(1 + closing);
      if (closing == hashes) break;
    } else if (c == '\r' && cursor_.peek(1) != '\n') {
      return fail("bare CR not allowed in raw string", cursor_.position());
    } else if (c == '\r') {
      cursor_.bump(2);
    } else if (!lex_plain_char(kind)) {
      return false;
    }
  }
  lex_suffix();
  emit_literal(start, start_position);
  return true;
}

// escape := '\\' ( 'n' | 'r' | 't' | '\\' | '0' | '\'' | '"'
//               | 'x' hex hex | 'u' unicode-escape | LF | CR LF )
//   'u' not in byte literals; a line break only in strings; no NUL in C strings
bool Lexer::lex_escape(Quoted kind) {
  const Position escape_start = cursor_.position();
  cursor_.bump();
  const char c = cursor_.peek();
  switch (c) {
    case 'n':
    case 'r':
    case 't':
    case '\\':
    case '\'':
    case '"': cursor_.bump(); return true;
    case '0':
      if (kind == Quoted::CStr) {
        return fail("null characters in C string literals are not supported", escape_start);
      }
      cursor_.bump();
      return true;
    case 'x': {
      cursor_.bump();
      const char high = cursor_.peek();
      const char low = cursor_.peek(1);
      if (!is_hex_digit(static_cast<unsigned char>(high)) ||
          !is_hex_digit(static_cast<unsigned char>(low))) {
        return fail("invalid character in numeric character escape", escape_start);
      }
      const unsigned value = hex_value(static_cast<unsigned char>(high)) * 16 +
                             hex_value(static_cast<unsigned char>(low));
      if ((kind == Quoted::Char || kind == Quoted::Str) && value > 0x7F) {
        return fail("out of range hex escape", escape_start);
      }
      if (kind == Quoted::CStr && value == 0) {
        return fail("null characters in C string literals are not supported", escape_start);
      }
      cursor_.bump(2);
      return true;
    }
    case 'u':
      if (is_byte_kind(kind)) return fail("unicode escape in byte string", escape_start);
      cursor_.bump();
      return lex_unicode_escape(kind, escape_start);
    case '\n':
    case '\r': {
      const bool line_break = c == '\n' || cursor_.peek(1) == '\n';
      if (!line_break || kind == Quoted::Char || kind == Quoted::Byte) break;
      cursor_.bump(c == '\r' ? 2 : 1);
      return true;
    }
    default: break;
  }
  if (cursor_.at_end()) return fail("unterminated escape", escape_start);
  const CodePoint point = cursor_.peek_char();
  const std::size_t length = point.length == 0 ? 1 : point.length;
  return fail("unknown character escape: " + quoted(cursor_.rest().substr(0, length)),
              escape_start);
}

// unicode-escape := '{' hex ( hex | '_' )* '}'   (1 to 6 digits, a scalar value)
bool Lexer::lex_unicode_escape(Quoted kind, Position escape_start) {
  if (cursor_.peek() != '{') return fail("incorrect unicode escape sequence", escape_start);
  cursor_.bump();
  if (cursor_.peek() == '}') return fail("empty unicode escape", escape_start);
  if (cursor_.peek() == '_') return fail("invalid start of unicode escape: `_`", escape_start);
  std::uint32_t value = 0;
  std::size_t digits = 0;
  while (true) {
    const char c = cursor_.peek();
    if (c == '}') break;
    if (c == '_') {
      cursor_.bump();
    } else if (is_hex_digit(static_cast<unsigned char>(c))) {
      if (++digits > 6) return fail("overlong unicode escape", escape_start);
      value = value * 16 + hex_value(static_cast<unsigned char>(c));
      cursor_.bump();
    } else if (cursor_.at_end() || c == '"' || c == '\'') {
      return fail("unterminated unicode escape", escape_start);
    } else {
      return fail("invalid character in unicode escape", escape_start);
    }
  }
  cursor_.bump();
  if (value > 0x10FFFF) return fail("invalid unicode character escape", escape_start);
  if (value >= 0xD800 && value <= 0xDFFF) {
    return fail("unicode escape must not be a surrogate", escape_start);
  }
  if (kind == Quoted::CStr && value == 0) {
    return fail("null characters in C string literals are not supported", escape_start);
  }
  return true;
}

}  // namespace

kairon_macros::Expected<LexedInput, LexError> lex(std::string_view source) {
  LexedInput input;
  Lexer lexer(source, input.map);
  if (!lexer.lex_input(input.stream)) return lexer.error();
  input.map.set_whole_input(SourceRange{Position{1, 1}, lexer.end_position()});
  return input;
}

}  // namespace kairon_text_host
