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
// differs: the walker's `character` says where it ends, or why it is none
// (the lexer's from a full UTF-8 decoder); the core's takes the text as the
// host lexed it. The walk is compiled once (string_literal/units.cpp), its
// visitor called through the `Walker`.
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

// Appends the UTF-8 bytes of the scalar value `c` to `out` (a text that
// takes a `char` by `+=`).
template <class Text>
constexpr void append_utf8(Text& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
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
  constexpr Written& operator+=(char byte) noexcept {
    bytes[size++] = byte;
    return *this;
  }
  [[nodiscard]] constexpr StringView view() const noexcept { return StringView(bytes, size); }
};

// What a walk hands its units to, and how it reads a non-ASCII character.
struct Walker {
  void* visitor = nullptr;
  // Text `begin` to `end` written as itself (whole characters; in a byte
  // string, bytes).
  void (*text)(void* visitor, std::size_t begin, std::size_t end) = nullptr;
  // Text `begin` to `end` that writes `written` (an escape, a CR LF).
  void (*escaped)(void* visitor, std::size_t begin, std::size_t end,
                  const Written& written) = nullptr;
  // The end of the non-ASCII character at `at` of `text` (before its end),
  // or why there is none; null for text the host has lexed: a character
  // as long as its lead byte says (cut at the text's end), and in a byte
  // literal each byte one.
  Stop (*character)(StringView text, std::size_t at, Quoted kind) = nullptr;
};

// The walker that hands the units to `visitor.text(begin, end)` and
// `visitor.escaped(begin, end, written)`.
template <class Visitor>
[[nodiscard]] Walker walker_of(Visitor& visitor) noexcept {
  Walker walker;
  walker.visitor = &visitor;
  walker.text = [](void* self, std::size_t begin, std::size_t end) {
    static_cast<Visitor*>(self)->text(begin, end);
  };
  walker.escaped = [](void* self, std::size_t begin, std::size_t end, const Written& written) {
    static_cast<Visitor*>(self)->escaped(begin, end, written);
  };
  return walker;
}

// hex-escape := hex hex, from `i` (after `\x`), into `out`; faults at
// `escape` (the backslash).
[[nodiscard]] Stop hex_escape(StringView text, std::size_t i, std::size_t escape, Quoted kind,
                              Written& out) noexcept;
// unicode-escape, from `i` (after `\u`), into `out` as UTF-8 (its scalar
// value in `value`); faults at `escape` (the backslash).
[[nodiscard]] Stop unicode_escape(StringView text, std::size_t i, std::size_t escape, Quoted kind,
                                  Written& out, char32_t& value) noexcept;
// escape, from `i` (the backslash), into `out`; a line break after the
// backslash (in a string) writes nothing and stops after the break.
[[nodiscard]] Stop escape(StringView text, std::size_t i, Quoted kind, Written& out) noexcept;

// cooked, from `i` (the first character after the opening quotation mark)
// to one past the closing one; `start` is the literal's first character.
[[nodiscard]] Stop cooked(StringView text, std::size_t start, std::size_t i, Quoted kind,
                          const Walker& walker);
// raw, from `i` (the first character after the `r`) to one past the
// closing `#` marks; `start` is the literal's first character. The
// content is one run written as itself.
[[nodiscard]] Stop raw(StringView text, std::size_t start, std::size_t i, Quoted kind,
                       const Walker& walker);

// What a string, byte string, raw string or raw byte string literal's text
// starts with: its kind, whether it is raw, and where the walk of its rule
// begins (after the prefix and the `r`, or the opening quotation mark).
struct Form {
  Quoted kind = Quoted::Str;
  bool raw = false;
  std::size_t body = 0;
};
// `text`'s form, or false for text of another kind.
[[nodiscard]] bool form_of(StringView text, Form& form) noexcept;

// The walk of a literal of form `form` over `text`.
[[nodiscard]] Stop walk(StringView text, const Form& form, const Walker& walker);

}  // namespace kairon_macros::string_literal
