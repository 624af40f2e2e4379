//===- string_literal/literal_map.hpp - Decoded string bytes to source text --*- C++ -*-===//
//
// A string literal's value is its text with the escapes resolved; an error
// inside a format description is recorded as a range of that value. To show
// it inside the literal, the range is traced back to the characters it was
// written with: an escape such as `\n`, `\x41` or `\u{1F600}` (every byte of
// its UTF-8 form comes from the whole escape), a CR LF pair that became one
// LF, a character written as itself (every byte of it from the whole
// character, in a raw string too). A line continuation writes no byte; the
// whitespace it swallows belongs to no byte either. So whichever bytes of
// the value a range holds, it starts and ends between two characters of the
// text, where the compiler can point. Offsets count from the literal's first
// character, so the prefix, the `#` marks and the opening quotation mark are
// counted in, as the compiler counts them.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>

#include "adt/optional.hpp"
#include "adt/string_view.hpp"
#include "adt/vec.hpp"

namespace kairon_macros::literal_map {

// A range of a literal's text: byte offsets from its first character,
// `begin` to one past `end`.
struct TextRange {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
  friend bool operator==(const TextRange&, const TextRange&) = default;
};

// The text that wrote the value's bytes `first` to `last`, both included
// (found in one walk over the literal, nothing kept per byte):
// from the start of the first one's text to the end of the last one's. A
// range past the value is clamped to its last byte (`first` first, then
// `last` to at least `first`); nothing for a value of no bytes or text
// that is no string, byte string, raw string or raw byte string literal (a
// suffix after the closing quotation mark is allowed).
[[nodiscard]] Optional<TextRange> source_range(StringView literal_text, std::uint32_t first,
                                               std::uint32_t last);

// The same range of the value widened to the whole characters and escapes
// that wrote it (`first` and `last` both included), with that text.
struct Placement {
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  TextRange text;
};
[[nodiscard]] Optional<Placement> place(StringView literal_text, std::uint32_t first,
                                        std::uint32_t last);

}  // namespace kairon_macros::literal_map
