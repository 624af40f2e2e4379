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
// another kind: the decoded bytes are a view of the literal's own text when
// it writes them as they are (no escape, no carriage return), else of
// `storage`, which receives them. (core_extra/string_literal/decoded.hpp
// has the value owned, and each piece decoded alone.)
[[nodiscard]] Expected<std::pair<Span, StringView>> parse_lent(const Literal& literal,
                                                               String& storage);

// The value of `text`, a literal of form `form`, the same way.
[[nodiscard]] StringView decode(StringView text, const Form& form, String& storage);

// A fault of text the host has lexed: the internal error that says it.
[[noreturn]] void refuse(Fault fault, bool raw);

}  // namespace kairon_macros::string_literal
