//===- string_literal/decode.cpp - String literal decoding ----------------===//
#include "string_literal/decode.hpp"

#include "adt/internal_error.hpp"

namespace kairon_macros::string_literal {

namespace {

constexpr StringView kInvalidEscape = "internal error: invalid escape";
constexpr StringView kInvalidHexEscape = "internal error: invalid hex escape";
constexpr StringView kInvalidUnicodeEscape = "internal error: invalid unicode escape";

// The byte at `index`, or 0 at or past the end: all look-ahead goes through it.
unsigned char byte(StringView text, std::size_t index) {
  return index < text.size() ? static_cast<unsigned char>(text[index]) : 0;
}

// Drops `n` bytes; the host's text never ends inside what is dropped.
void drop(StringView& text, std::size_t n) {
  if (n > text.size()) panic("internal error: string literal ends inside an escape");
  text.remove_prefix(n);
}

[[noreturn]] void unterminated() {
  panic("internal error: string literal ends before its closing quotation mark");
}

int hex_value(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A line continuation: drops the white space that starts the next line.
// Only what the compiler itself skips there is dropped (space, tab, line
// feed, carriage return); any other white space (a no-break space, a form
// feed, ...) is part of the literal's value and stays.
void skip_line_continuation(StringView& text) {
  while (!text.empty()) {
    const char c = text.front();
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
    text.remove_prefix(1);
  }
}

// The escapes shared by plain and byte strings; false for anything else.
bool append_simple_escape(String& out, unsigned char b) {
  switch (b) {
    case 'n': out += '\n'; return true;
    case 'r': out += '\r'; return true;
    case 't': out += '\t'; return true;
    case '\\': out += '\\'; return true;
    case '0': out += '\0'; return true;
    case '\'': out += '\''; return true;
    case '"': out += '"'; return true;
    default: return false;
  }
}

// A raw string's value, from the bytes after its prefix `r` or `br`: its
// text between the quotation marks.
StringView raw_value(StringView bytes) {
  std::size_t hashes = 0;
  while (byte(bytes, hashes) == '#') ++hashes;
  const std::size_t last_quote = bytes.rfind('"');
  if (last_quote == StringView::npos || last_quote <= hashes || byte(bytes, hashes) != '"') {
    panic("had a string without trailing \"");
  }
  return bytes.substr(hashes + 1, last_quote - hashes - 1);
}

}  // namespace

std::pair<std::uint8_t, StringView> backslash_x(StringView text) {
  const int high = hex_value(byte(text, 0));
  const int low = hex_value(byte(text, 1));
  if (high < 0 || low < 0) unreachable(kInvalidHexEscape);
  return {static_cast<std::uint8_t>(high * 16 + low), text.substr(2)};
}

std::pair<char32_t, StringView> backslash_u(StringView text) {
  if (byte(text, 0) != '{') unreachable(kInvalidUnicodeEscape);
  text.remove_prefix(1);
  char32_t value = 0;
  int digits = 0;
  while (true) {
    const unsigned char b = byte(text, 0);
    if (const int digit = hex_value(b); digit >= 0 && !text.empty()) {
      if (++digits > 6) unreachable(kInvalidUnicodeEscape);
      value = value * 16 + static_cast<char32_t>(digit);
    } else if (b == '_' && digits > 0) {
      // separators between digits are allowed
    } else if (b == '}' && digits > 0) {
      text.remove_prefix(1);
      break;
    } else {
      unreachable(kInvalidUnicodeEscape);
    }
    text.remove_prefix(1);
  }
  if (value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
    panic("invalid unicode escape passed by compiler");
  }
  return {value, text};
}

namespace {

// What is being decoded: the characters of a plain string (UTF-8, with
// `\u{...}`), or the bytes of a byte string.
enum class Cooked : std::uint8_t { Str, ByteStr };

// A byte that stands for itself, copied as it is.
template <Cooked K>
constexpr bool plain_byte(unsigned char b) {
  return b != '"' && b != '\\' && b != '\r' && (K == Cooked::ByteStr || b < 0x80);
}

// The one decoding loop of both kinds, appending at most one character or
// byte per pass, up to the closing quotation mark (a suffix after it is
// ignored).
template <Cooked K>
String parse_cooked(StringView text) {
  String out;
  out.reserve(text.size());
  while (true) {
    if (text.empty()) unterminated();
    // A run of bytes that need no decoding is copied whole: in a plain
    // string ASCII only, so that a character is still taken with all of its
    // bytes below.
    std::size_t run = 0;
    while (run < text.size() && plain_byte<K>(static_cast<unsigned char>(text[run]))) ++run;
    if (run > 0) {
      out.append(text.substr(0, run));
      text.remove_prefix(run);
      continue;
    }
    const unsigned char b = byte(text, 0);
    if (b == '"') break;
    if (b == '\r') {
      drop(text, 2);
      out += '\n';
      continue;
    }
    if (b != '\\') {
      // A character is all of its UTF-8 bytes; a byte is itself.
      const std::size_t length = K == Cooked::Str ? utf8_length(b) : 1;
      out.append(text.substr(0, length));
      drop(text, length);
      continue;
    }
    const unsigned char escape = byte(text, 1);
    drop(text, 2);
    if (escape == 'x') {
      auto [value, rest] = backslash_x(text);
      // In a plain string the value is below 0x80, one UTF-8 byte either way.
      if constexpr (K == Cooked::Str) {
        append_utf8(out, value);
      } else {
        out += static_cast<char>(value);
      }
      text = rest;
    } else if (K == Cooked::Str && escape == 'u') {
      auto [value, rest] = backslash_u(text);
      append_utf8(out, value);
      text = rest;
    } else if (escape == '\n' || escape == '\r') {
      skip_line_continuation(text);
    } else if (!append_simple_escape(out, escape)) {
      unreachable(kInvalidEscape);
    }
  }
  return out;
}

}  // namespace

String parse_lit_str_cooked(StringView text) { return parse_cooked<Cooked::Str>(text); }

String parse_lit_byte_str_cooked(StringView bytes) { return parse_cooked<Cooked::ByteStr>(bytes); }

String parse_lit_str_raw(StringView bytes) { return String(raw_value(bytes)); }

Expected<std::pair<Span, String>> parse(const Literal& literal) {
  String storage;
  auto lent = parse_lent(literal, storage);
  if (!lent) return std::move(lent).error();
  if (lent->second.data() != storage.data()) storage = String(lent->second);
  return std::pair(lent->first, std::move(storage));
}

Expected<std::pair<Span, StringView>> parse_lent(const Literal& literal, String& storage) {
  const Span span = literal.span();
  const StringView view = literal.to_string();
  // A cooked string's value up to its closing quotation mark, in place
  // unless a byte before that mark needs decoding.
  const auto cooked = [&](StringView body, bool bytes) {
    const std::size_t special = body.find_first_of(StringView("\"\\\r", 3));
    if (special != StringView::npos && body[special] == '"') return body.substr(0, special);
    storage = bytes ? parse_lit_byte_str_cooked(body) : parse_lit_str_cooked(body);
    return StringView(storage);
  };
  if (view.empty()) return Error::string_expected(span, span);
  if (view[0] == '"') return std::pair(span, cooked(view.substr(1), false));
  if (view.size() >= 2 && view[0] == 'b' && view[1] == '"') {
    return std::pair(span, cooked(view.substr(2), true));
  }
  if (view[0] == 'r') return std::pair(span, raw_value(view.substr(1)));
  if (view.size() >= 2 && view[0] == 'b' && view[1] == 'r') {
    return std::pair(span, raw_value(view.substr(2)));
  }
  return Error::string_expected(span, span);
}

}  // namespace kairon_macros::string_literal
