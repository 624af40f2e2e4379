//===- format_description/lexer.cpp - Format description lexer ------------===//
//
// One token per request. Each request looks at the byte after the last
// token and decides by it alone (plus one byte of look-ahead for escapes):
// an escape, an opening bracket, a closing bracket inside brackets, literal
// text at depth 0, or a component part inside brackets.
//
//===----------------------------------------------------------------------===//
#include "format_description/lexer.hpp"

namespace kairon_macros::format_description::lexer {

namespace {

// Tab, line feed, form feed, carriage return and space; not vertical tab.
constexpr bool is_whitespace(char byte) noexcept {
  return byte == '\t' || byte == '\n' || byte == '\f' || byte == '\r' || byte == ' ';
}

// The class of each byte inside brackets: whitespace, a byte that ends
// every component part (`[`, `]`, `\`), or neither.
enum ByteClass : std::uint8_t { kOther = 0, kWhitespace = 1, kPartEnd = 2 };
struct ByteClasses {
  std::uint8_t of[256];
};
constexpr ByteClasses kByteClass = [] {
  ByteClasses classes{};
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    if (is_whitespace(c)) classes.of[byte] = kWhitespace;
    if (c == '[' || c == ']' || c == '\\') classes.of[byte] = kPartEnd;
  }
  return classes;
}();

constexpr std::uint8_t byte_class(char byte) noexcept {
  return kByteClass.of[static_cast<unsigned char>(byte)];
}

}  // namespace

Spanned<StringView> Lexer::cut(std::size_t start) const {
  return spanned(bytes_.substr(start, position_ - start),
                 location(start).to(location(position_ - 1)));
}

LexResult Lexer::fail(DescriptionError error) noexcept {
  failed_ = true;
  return error;
}

// token := escape | '[' | ']' (inside brackets) | literal | component-part
LexResult Lexer::next() {
  if (failed_) return Token::end();
  if (is_version_1()) {
    if (second_bracket_) {
      const Location second = *second_bracket_;
      second_bracket_.reset();
      return Token{Token::Bracket{BracketKind::Opening, second}};
    }
  }
  if (position_ >= bytes_.size()) return Token::end();

  const std::size_t start = position_;
  const char byte = bytes_[start];
  if (is_version_2() && byte == '\\') return escape(start);
  if (byte == '[') return opening_bracket(start);
  if (byte == ']' && depth_ > 0) return closing_bracket(start);
  if (depth_ == 0) return literal(start);
  return component_part(start);
}

// escape := '\' ('[' | ']' | '\')    (version 2)
LexResult Lexer::escape(std::size_t backslash) {
  if (backslash + 1 >= bytes_.size()) {
    return fail(location(backslash).error("unexpected end of input"));
  }
  const char escaped = bytes_[backslash + 1];
  if (escaped != '[' && escaped != ']' && escaped != '\\') {
    return fail(location(backslash + 1).error("invalid escape sequence"));
  }
  position_ = backslash + 2;
  // The value is the escaped byte alone; the range covers the backslash.
  auto value =
      spanned(bytes_.substr(backslash + 1, 1), location(backslash).to(location(backslash + 1)));
  if (depth_ == 0) return Token{Token::Text{value}};
  return Token{Token::ComponentPart{ComponentKind::NotWhitespace, value}};
}

// opening := '[' | '[[' (version 1: an escaped bracket, depth unchanged)
LexResult Lexer::opening_bracket(std::size_t index) {
  if (is_version_1()) {
    if (index + 1 < bytes_.size() && bytes_[index + 1] == '[') {
      second_bracket_ = location(index + 1);
      position_ = index + 2;
      return Token{Token::Bracket{BracketKind::Opening, location(index)}};
    }
  }
  if (depth_ == kMaxDepth) {
    depth_error_ = location(index).error(kTooDeeplyNested);
    return fail(*depth_error_);
  }
  ++depth_;
  position_ = index + 1;
  return Token{Token::Bracket{BracketKind::Opening, location(index)}};
}

// closing := ']'    (inside brackets only)
LexResult Lexer::closing_bracket(std::size_t index) {
  --depth_;
  position_ = index + 1;
  return Token{Token::Bracket{BracketKind::Closing, location(index)}};
}

// literal := byte (not '[' and, in version 2, not '\')*    (depth 0)
LexResult Lexer::literal(std::size_t start) {
  std::size_t end = start + 1;
  while (end < bytes_.size() && bytes_[end] != '[' && !(is_version_2() && bytes_[end] == '\\'))
    ++end;
  position_ = end;
  return Token{Token::Text{cut(start)}};
}

// component-part := whitespace+ | (not whitespace, not '[', ']', '\')+
LexResult Lexer::component_part(std::size_t start) {
  // The part goes on over bytes of the first one's class (a version-1
  // backslash starts a part of other bytes).
  const bool whitespace = byte_class(bytes_[start]) == kWhitespace;
  const std::uint8_t first = whitespace ? kWhitespace : kOther;
  std::size_t end = start + 1;
  while (end < bytes_.size() && byte_class(bytes_[end]) == first) ++end;
  position_ = end;
  const ComponentKind kind = whitespace ? ComponentKind::Whitespace : ComponentKind::NotWhitespace;
  return Token{Token::ComponentPart{kind, cut(start)}};
}

Lexed lex(FormatDescriptionVersion version, StringView bytes, Span proc_span) {
  assert_version(version);
  return Lexed(Lexer(version, bytes, proc_span));
}

}  // namespace kairon_macros::format_description::lexer
