//===- string_literal/units.hpp - The pieces of a string literal --*- C++ -*-===//
//
// The one walk of Rust's grammar of quoted literals, in the shape of a
// lexer: a function per rule, each returning where it stopped. It hands
// each unit of a literal's text to a visitor with the bytes the unit
// writes: a run of text written as itself, or a piece that writes other
// bytes (an escape, a CR LF written as one LF); a line continuation writes
// nothing. It stops at the closing quotation mark, or at the first fault,
// saying which and where.
//
// The core decodes a literal with it (string_literal/decode.hpp) and traces
// decoded bytes back to their text (string_literal/literal_map.hpp), on
// text the host has lexed already; the text host's lexer checks Rust source
// with it and words its faults. Only what a non-ASCII character is
// differs: a `Characters` policy says where it ends, or why it is none (the
// lexer's from a full UTF-8 decoder).
//
//   cooked := '"' ( escape | CR LF | '\' LF whitespace* | char )* '"'
//   raw    := '#'{n} '"' ( CR LF | char )* '"' '#'{n}     (n <= 255)
//   escape := '\' ( 'n' | 'r' | 't' | '\' | '0' | '\'' | '"'
//                 | 'x' hex hex | 'u' unicode-escape )
//   unicode-escape := '{' hex ( hex | '_' )* '}'   (1 to 6 digits, a scalar value)
//
// 'u' is no escape in byte literals, a line break only in strings, NUL in
// none of a C string's; a byte literal's characters are ASCII.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>

#include "adt/string_view.hpp"

namespace kairon_macros::string_literal {

// The length of the UTF-8 sequence that `lead` starts; 1 for a byte that
// starts none, so that a walk over the bytes always advances.
[[nodiscard]] constexpr std::size_t utf8_length(unsigned char lead) noexcept {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 1;
}

// The kinds of quoted literal: what a character may be and which escapes
// there are.
enum class Quoted : std::uint8_t { Char, Byte, Str, ByteStr, CStr };

[[nodiscard]] constexpr bool of_bytes(Quoted kind) noexcept {
  return kind == Quoted::Byte || kind == Quoted::ByteStr;
}

// What stopped a walk before its closing quotation mark, and where it
// lies (the `at` of `Stop`).
enum class Fault : std::uint8_t {
  None,
  // The text ends first (at: the literal's first character).
  Unterminated,
  // A CR that no LF follows (at: the CR).
  BareCr,
  // A non-ASCII character in a byte literal (at: the character).
  NonAscii,
  // No character (at: the byte).
  InvalidUtf8,
  // The escapes' (at: the backslash).
  UnterminatedEscape,
  UnknownEscape,
  HexDigit,
  HexOutOfRange,
  NulInCString,
  UnicodeInBytes,
  UnicodeNoBrace,
  UnicodeEmpty,
  UnicodeUnderscoreFirst,
  UnicodeOverlong,
  UnicodeUnterminated,
  UnicodeCharacter,
  UnicodeOutOfRange,
  UnicodeSurrogate,
  // A raw literal's delimiter: more than 255 `#` (at: the literal's first
  // character), or something else than `#` before the quotation mark (at:
  // it).
  TooManyHashes,
  RawDelimiter,
};

// Where a rule stopped: past what it read, or at its fault.
struct Stop {
  std::size_t at = 0;
  Fault fault = Fault::None;
  [[nodiscard]] constexpr explicit operator bool() const noexcept { return fault == Fault::None; }
};

// The bytes a piece of text writes that is not written as itself: one to
// four (a character's UTF-8 form), or none (a line continuation).
struct Written {
  char bytes[4] = {};
  std::uint8_t size = 0;
  [[nodiscard]] constexpr StringView view() const noexcept { return StringView(bytes, size); }
};

// The `Characters` policy for text the host has lexed: a non-ASCII
// character is as long as its lead byte says (the text's end cut short),
// and in a byte literal every byte is one. A policy's `character(text, at,
// kind)` is the end of the non-ASCII character at `at`, or its fault.
struct TrustedCharacters;

namespace units {

[[nodiscard]] constexpr char at(StringView text, std::size_t i) noexcept {
  return i < text.size() ? text[i] : '\0';
}

[[nodiscard]] constexpr int hex_value(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr void append_utf8(Written& out, char32_t c) noexcept {
  auto put = [&](std::uint32_t byte) { out.bytes[out.size++] = static_cast<char>(byte); };
  if (c < 0x80) {
    put(c);
  } else if (c < 0x800) {
    put(0xC0 | (c >> 6));
    put(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    put(0xE0 | (c >> 12));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  } else {
    put(0xF0 | (c >> 18));
    put(0x80 | ((c >> 12) & 0x3F));
    put(0x80 | ((c >> 6) & 0x3F));
    put(0x80 | (c & 0x3F));
  }
}

}  // namespace units

// hex-escape := hex hex, from `i` (after `\x`), into `out`; faults at
// `escape` (the backslash).
[[nodiscard]] constexpr Stop hex_escape(StringView text, std::size_t i, std::size_t escape,
                                        Quoted kind, Written& out) noexcept {
  const int high = units::hex_value(units::at(text, i));
  const int low = units::hex_value(units::at(text, i + 1));
  if (high < 0 || low < 0) return {escape, Fault::HexDigit};
  const auto value = static_cast<unsigned>(high * 16 + low);
  if ((kind == Quoted::Char || kind == Quoted::Str) && value > 0x7F) {
    return {escape, Fault::HexOutOfRange};
  }
  if (kind == Quoted::CStr && value == 0) return {escape, Fault::NulInCString};
  out.bytes[0] = static_cast<char>(value);
  out.size = 1;
  return {i + 2};
}

// unicode-escape, from `i` (after `\u`), into `out` as UTF-8 (its scalar
// value in `value`); faults at `escape` (the backslash).
[[nodiscard]] constexpr Stop unicode_escape(StringView text, std::size_t i, std::size_t escape,
                                            Quoted kind, Written& out, char32_t& value) noexcept {
  if (units::at(text, i) != '{') return {escape, Fault::UnicodeNoBrace};
  ++i;
  if (units::at(text, i) == '}') return {escape, Fault::UnicodeEmpty};
  if (units::at(text, i) == '_') return {escape, Fault::UnicodeUnderscoreFirst};
  value = 0;
  int digits = 0;
  while (true) {
    const char c = units::at(text, i);
    if (c == '}') break;
    if (c == '_') {
      ++i;
    } else if (const int digit = units::hex_value(c); digit >= 0) {
      if (++digits > 6) return {escape, Fault::UnicodeOverlong};
      value = value * 16 + static_cast<char32_t>(digit);
      ++i;
    } else if (i >= text.size() || c == '"' || c == '\'') {
      return {escape, Fault::UnicodeUnterminated};
    } else {
      return {escape, Fault::UnicodeCharacter};
    }
  }
  if (value > 0x10FFFF) return {escape, Fault::UnicodeOutOfRange};
  if (value >= 0xD800 && value <= 0xDFFF) return {escape, Fault::UnicodeSurrogate};
  if (kind == Quoted::CStr && value == 0) return {escape, Fault::NulInCString};
  units::append_utf8(out, value);
  return {i + 1};
}

// escape, from `i` (the backslash), into `out`; a line break after the
// backslash (in a string) writes nothing and stops after the break.
[[nodiscard]] constexpr Stop escape(StringView text, std::size_t i, Quoted kind,
                                    Written& out) noexcept {
  out.size = 0;
  const char c = units::at(text, i + 1);
  auto simple = [&](char byte) {
    out.bytes[0] = byte;
    out.size = 1;
    return Stop{i + 2};
  };
  switch (c) {
    case 'n': return simple('\n');
    case 'r': return simple('\r');
    case 't': return simple('\t');
    case '\\': return simple('\\');
    case '\'': return simple('\'');
    case '"': return simple('"');
    case '0':
      if (kind == Quoted::CStr) return {i, Fault::NulInCString};
      return simple('\0');
    case 'x': return hex_escape(text, i + 2, i, kind, out);
    case 'u': {
      if (of_bytes(kind)) return {i, Fault::UnicodeInBytes};
      char32_t value = 0;
      return unicode_escape(text, i + 2, i, kind, out, value);
    }
    case '\n':
    case '\r': {
      const bool line_break = c == '\n' || units::at(text, i + 2) == '\n';
      if (!line_break || kind == Quoted::Char || kind == Quoted::Byte) break;
      return {i + (c == '\r' ? 3 : 2)};
    }
    default: break;
  }
  if (i + 1 >= text.size()) return {i, Fault::UnterminatedEscape};
  return {i, Fault::UnknownEscape};
}

struct TrustedCharacters {
  [[nodiscard]] constexpr Stop character(StringView text, std::size_t at,
                                         Quoted kind) const noexcept {
    if (of_bytes(kind)) return {at + 1};
    const std::size_t length = utf8_length(static_cast<unsigned char>(text[at]));
    return {length < text.size() - at ? at + length : text.size()};
  }
};

// A line continuation's whitespace: spaces, tabs, CRs and LFs, no other.
[[nodiscard]] constexpr bool continuation_space(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// cooked, from `i` (the first character after the opening quotation mark)
// to one past the closing one; `start` is the literal's first character.
// `unit.text(begin, end)` gets each run written as itself,
// `unit.escaped(begin, end, written)` each other piece.
// The loops below read the text through its pointer, and ASCII in line:
// the core is compiled where small calls are not inlined.
template <class Characters, class Unit>
[[nodiscard]] constexpr Stop cooked(StringView text, std::size_t start, std::size_t i, Quoted kind,
                                    const Characters& characters, Unit& unit) {
  const char* data = text.data();
  const std::size_t size = text.size();
  std::size_t run = i;
  while (true) {
    // A run of ASCII written as itself.
    while (i < size && static_cast<unsigned char>(data[i]) < 0x80 && data[i] != '"' &&
           data[i] != '\\' && data[i] != '\r') {
      ++i;
    }
    if (i >= size) return {start, Fault::Unterminated};
    const char c = data[i];
    if (c != '"' && c != '\\' && c != '\r') {
      const Stop one = characters.character(text, i, kind);
      if (!one) return one;
      i = one.at;
      continue;
    }
    if (run < i) unit.text(run, i);
    if (c == '"') return {i + 1};
    if (c == '\r') {
      if (i + 1 >= size || data[i + 1] != '\n') return {i, Fault::BareCr};
      Written lf;
      lf.bytes[0] = '\n';
      lf.size = 1;
      unit.escaped(i, i + 2, lf);
      run = i += 2;
      continue;
    }
    Written written;
    const Stop escaped = escape(text, i, kind, written);
    if (!escaped) return escaped;
    if (written.size > 0) {
      unit.escaped(i, escaped.at, written);
      i = escaped.at;
    } else {
      // The line continuation, then the whitespace it swallows.
      i = escaped.at;
      while (i < size && continuation_space(data[i])) ++i;
    }
    run = i;
  }
}

// raw, from `i` (the first character after the `r`) to one past the
// closing `#` marks; `start` is the literal's first character. The
// content is one run written as itself.
template <class Characters, class Unit>
[[nodiscard]] constexpr Stop raw(StringView text, std::size_t start, std::size_t i, Quoted kind,
                                 const Characters& characters, Unit& unit) {
  const char* data = text.data();
  const std::size_t size = text.size();
  std::size_t hashes = 0;
  while (i < size && data[i] == '#') {
    ++hashes;
    ++i;
  }
  if (hashes > 255) return {start, Fault::TooManyHashes};
  if (i >= size || data[i] != '"') return {i, Fault::RawDelimiter};
  const std::size_t content = ++i;
  while (true) {
    while (i < size && static_cast<unsigned char>(data[i]) < 0x80 && data[i] != '"' &&
           data[i] != '\r') {
      ++i;
    }
    if (i >= size) return {start, Fault::Unterminated};
    const char c = data[i];
    if (c == '"') {
      std::size_t closing = 0;
      while (closing < hashes && i + 1 + closing < size && data[i + 1 + closing] == '#') {
        ++closing;
      }
      if (closing == hashes) {
        if (content < i) unit.text(content, i);
        return {i + 1 + closing};
      }
      i += 1 + closing;
    } else if (c == '\r') {
      if (i + 1 >= size || data[i + 1] != '\n') return {i, Fault::BareCr};
      i += 2;
    } else {
      const Stop one = characters.character(text, i, kind);
      if (!one) return one;
      i = one.at;
    }
  }
}

// What a string, byte string, raw string or raw byte string literal's text
// starts with: its kind, whether it is raw, and where the walk of its rule
// begins (after the prefix and the `r`, or the opening quotation mark).
struct Form {
  Quoted kind = Quoted::Str;
  bool raw = false;
  std::size_t body = 0;
};
// `text`'s form, or false for text of another kind.
[[nodiscard]] constexpr bool form_of(StringView text, Form& form) noexcept {
  const char first = units::at(text, 0);
  const bool bytes = first == 'b';
  const char after = units::at(text, bytes ? 1 : 0);
  if (after != '"' && after != 'r') return false;
  form = {bytes ? Quoted::ByteStr : Quoted::Str, after == 'r', bytes ? 2u : 1u};
  return true;
}

// The walk of a literal of form `form` over `text`.
template <class Characters, class Unit>
[[nodiscard]] constexpr Stop walk(StringView text, const Form& form, const Characters& characters,
                                  Unit& unit) {
  if (form.raw) return raw(text, 0, form.body, form.kind, characters, unit);
  return cooked(text, 0, form.body, form.kind, characters, unit);
}

}  // namespace kairon_macros::string_literal
