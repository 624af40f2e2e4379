//===- string_literal/decode.hpp - String literal decoding ------*- C++ -*-===//
//
// The bytes that a string literal denotes, from the literal's text as the
// host renders it: plain, raw, byte and raw byte strings, every escape
// resolved, by the one walk of the literal grammar (string_literal/units.hpp).
// The host has lexed the text already, so a malformed escape is a broken
// invariant and ends the expansion.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "adt/expected.hpp"
#include "adt/string.hpp"
#include "adt/string_view.hpp"
#include "error.hpp"
#include "host/token.hpp"
#include "string_literal/units.hpp"

namespace kairon_macros::string_literal {

// The literal's span and decoded bytes, or `StringExpected` for a literal of
// another kind.
[[nodiscard]] Expected<std::pair<Span, String>> parse(const Literal& literal);
// The same without a copy where none is needed: the decoded bytes are a
// view of the literal's own text when it writes them as they are (no
// escape, no carriage return), else of `storage`, which receives them.
[[nodiscard]] Expected<std::pair<Span, StringView>> parse_lent(const Literal& literal,
                                                               String& storage);

// The text after the opening quotation mark of a plain string; UTF-8 bytes.
[[nodiscard]] String parse_lit_str_cooked(StringView text);
// The bytes after the opening `b"` of a byte string.
[[nodiscard]] String parse_lit_byte_str_cooked(StringView bytes);
// The bytes after the prefix `r` or `br`: the content between the quotes.
[[nodiscard]] String parse_lit_str_raw(StringView bytes);

// The byte value of the two hex digits after `\x`, and the text after them.
[[nodiscard]] std::pair<std::uint8_t, StringView> backslash_x(StringView text);
// The character (as a scalar value) of `\u{...}` after `\u`, and the text
// after its closing brace.
[[nodiscard]] std::pair<char32_t, StringView> backslash_u(StringView text);

}  // namespace kairon_macros::string_literal
