//===- string_literal/decoded.hpp - Literal values for tests and tools -*- C++ -*-===//
//
// A string literal's value owned, and each piece of the literal grammar
// decoded alone, by the core's walk (string_literal/units.hpp) and with its
// internal errors: what tests and tools ask of a literal, which the macros
// read in place (`parse_lent`).
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <utility>

#include "adt/expected.hpp"
#include "adt/string.hpp"
#include "adt/string_view.hpp"
#include "host/token.hpp"
#include "string_literal/decode.hpp"

namespace kairon_macros::string_literal {

// The literal's span and decoded bytes, or `StringExpected` for a literal of
// another kind.
[[nodiscard]] Expected<std::pair<Span, String>> parse(const Literal& literal);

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
