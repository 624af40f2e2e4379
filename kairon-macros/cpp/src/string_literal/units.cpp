//===- string_literal/units.cpp - The pieces of a string literal ----------===//
//
// One function per rule; the loops read the text through its pointer, and
// ASCII in line: the core is compiled where small calls are not inlined.
//
//===----------------------------------------------------------------------===//
#include "string_literal/units.hpp"

namespace kairon_macros::string_literal {

namespace {

// Splits a string literal into runs of plain text and resolved escapes, handed to a visitor in
// text order until the closing delimiter or the first fault. `form_of` reads the prefix, `walk`
// picks `raw` or `cooked`, and `cooked` passes each backslash to `escape`, which fills a `Written`
// and says where to go on. A `Stop` holds the next position, or a fault and the place it is
// reported at; the visitor may already have received pieces by then. Lookahead past the end reads
// as NUL, which is no digit, brace or escape letter.
[[nodiscard]] char at(StringView text, std::size_t i) noexcept {
  return i < text.size() ? text[i] : '\0';
}

[[nodiscard]] int hex_value(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A non-ASCII character of text the host has lexed.
Stop trusted_character(StringView text, std::size_t at, Quoted kind) noexcept {
  if (of_bytes(kind)) return {at + 1};
  const std::size_t length = utf8_length(static_cast<unsigned char>(text[at]));
  // The length comes from the lead byte and is cut at the end of the text, so a sequence that
  // breaks off there cannot move the walk past it.
  return {length < text.size() - at ? at + length : text.size()};
}

// A line continuation's whitespace: spaces, tabs, CRs and LFs, no other.
[[nodiscard]] bool continuation_space(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

// hex-escape := hex hex, from `i` (after `\x`), into `out`; faults at
// `escape` (the backslash).
[[nodiscard]] Stop hex_escape(StringView text, std::size_t i, std::size_t escape, Quoted kind,
                              Written& out) noexcept {
  const int high = hex_value(at(text, i));
  const int low = hex_value(at(text, i + 1));
  if (high < 0 || low < 0) return {escape, Fault::HexDigit};
  const auto value = static_cast<unsigned>(high * 16 + low);
  // In these two kinds the escape names an ASCII character: `\x7F` gives one byte, `\x80` faults.
  // The other kinds take values up to 0xFF.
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
[[nodiscard]] Stop unicode_escape(StringView text, std::size_t i, std::size_t escape, Quoted kind,
                                  Written& out, char32_t& value) noexcept {
  if (at(text, i) != '{') return {escape, Fault::UnicodeNoBrace};
  ++i;
  if (at(text, i) == '}') return {escape, Fault::UnicodeEmpty};
  if (at(text, i) == '_') return {escape, Fault::UnicodeUnderscoreFirst};
  value = 0;
  int digits = 0;
  while (true) {
    const char c = at(text, i);
    if (c == '}') break;
    if (c == '_') {
      ++i;
    } else if (const int digit = hex_value(c); digit >= 0) {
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
  // Surrogates are not scalar values and have no UTF-8 form.
  if (value >= 0xD800 && value <= 0xDFFF) return {escape, Fault::UnicodeSurrogate};
  if (kind == Quoted::CStr && value == 0) return {escape, Fault::NulInCString};
  append_utf8(out, value);
  return {i + 1};
}

// escape, from `i` (the backslash), into `out`; a line break after the
// backslash (in a string) writes nothing and stops after the break.
[[nodiscard]] Stop escape(StringView text, std::size_t i, Quoted kind, Written& out) noexcept {
  // A size still zero on success is how `cooked` tells a line continuation from an escape that
  // writes bytes; `\0` has size 1.
  out.size = 0;
  const char c = at(text, i + 1);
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
      // A CR counts as a line break only with an LF after it, which makes three bytes to step over
      // instead of two. A lone CR, or a break in a character or byte literal, ends as an unknown
      // escape.
      const bool line_break = c == '\n' || at(text, i + 2) == '\n';
      if (!line_break || kind == Quoted::Char || kind == Quoted::Byte) break;
      return {i + (c == '\r' ? 3 : 2)};
    }
    default: break;
  }
  // Tells a backslash that ends the text from one followed by a real NUL byte, since `at` gives
  // the same value for both.
  if (i + 1 >= text.size()) return {i, Fault::UnterminatedEscape};
  return {i, Fault::UnknownEscape};
}

Stop cooked(StringView text, std::size_t start, std::size_t i, Quoted kind, const Walker& walker) {
  // A walker may bring its own check for non-ASCII characters, whose fault ends the walk. On
  // success it must return a position past the character, or the loop would not advance.
  const auto character = walker.character != nullptr ? walker.character : trusted_character;
  const char* data = text.data();
  const std::size_t size = text.size();
  // Start of the plain text not yet handed over. Non-ASCII characters leave it alone, so they stay
  // in one run with the ASCII around them.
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
      const Stop one = character(text, i, kind);
      if (!one) return one;
      i = one.at;
      continue;
    }
    // Handed over before the quote, escape or CR is dealt with, to keep the pieces in order; an
    // empty run is not reported.
    if (run < i) walker.text(walker.visitor, run, i);
    if (c == '"') return {i + 1};
    if (c == '\r') {
      if (i + 1 >= size || data[i + 1] != '\n') return {i, Fault::BareCr};
      Written lf;
      lf.bytes[0] = '\n';
      lf.size = 1;
      // Two bytes of text that write one, so the pair is passed on as an escape is, not as part of
      // a run.
      walker.escaped(walker.visitor, i, i + 2, lf);
      run = i += 2;
      continue;
    }
    Written written;
    const Stop escaped = escape(text, i, kind, written);
    if (!escaped) return escaped;
    if (written.size > 0) {
      walker.escaped(walker.visitor, i, escaped.at, written);
      i = escaped.at;
    } else {
      // The line continuation, then the whitespace it swallows.
      i = escaped.at;
      while (i < size && continuation_space(data[i])) ++i;
    }
    // The next run starts after the escape or the swallowed whitespace, so neither shows up as
    // plain text.
    run = i;
  }
}

Stop raw(StringView text, std::size_t start, std::size_t i, Quoted kind, const Walker& walker) {
  const auto character = walker.character != nullptr ? walker.character : trusted_character;
  const char* data = text.data();
  const std::size_t size = text.size();
  std::size_t hashes = 0;
  while (i < size && data[i] == '#') {
    ++hashes;
    ++i;
  }
  // Reported at the literal's start, while a missing quote after the marks is reported where it
  // should stand.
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
      // A quote closes the literal only with as many `#` after it as opened it. In `r##"a"#b"##`
      // the quote after `a` has one of two, so it is content and the walk goes on at `b`; the next
      // has both and ends it.
      std::size_t closing = 0;
      while (closing < hashes && i + 1 + closing < size && data[i + 1 + closing] == '#') {
        ++closing;
      }
      if (closing == hashes) {
        // The content goes out as one run, backslashes and CR LF pairs included, as nothing in it
        // is resolved.
        if (content < i) walker.text(walker.visitor, content, i);
        return {i + 1 + closing};
      }
      i += 1 + closing;
    } else if (c == '\r') {
      if (i + 1 >= size || data[i + 1] != '\n') return {i, Fault::BareCr};
      i += 2;
    } else {
      const Stop one = character(text, i, kind);
      if (!one) return one;
      i = one.at;
    }
  }
}

bool form_of(StringView text, Form& form) noexcept {
  const char first = at(text, 0);
  const bool bytes = first == 'b';
  const char after = at(text, bytes ? 1 : 0);
  // Turns away `b'a'`, `c"a"`, characters and numbers. What follows an `r` is left for `raw` to
  // check.
  if (after != '"' && after != 'r') return false;
  // The body starts after the opening quote in a cooked literal, but at the first `#` or the quote
  // in a raw one: 1 for `"a"` and `r#"a"#`, 2 for `b"a"` and `br"a"`.
  form = {bytes ? Quoted::ByteStr : Quoted::Str, after == 'r', bytes ? 2u : 1u};
  return true;
}

Stop walk(StringView text, const Form& form, const Walker& walker) {
  if (form.raw) return raw(text, 0, form.body, form.kind, walker);
  return cooked(text, 0, form.body, form.kind, walker);
}

}  // namespace kairon_macros::string_literal
