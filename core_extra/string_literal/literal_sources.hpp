//===- string_literal/literal_sources.hpp - Every byte's text ---*- C++ -*-===//
//
// The map of every byte of a literal's value to its text, which the tools
// show; the macros place a diagnostic's range in one walk
// (`literal_map::place`).
//
//===----------------------------------------------------------------------===//
#pragma once

#include "adt/optional.hpp"
#include "adt/string_view.hpp"
#include "adt/vec.hpp"
#include "string_literal/literal_map.hpp"

namespace kairon_macros::literal_map {

// For each byte of a string literal's value, the text it was written with;
// nothing for text that is not a string, byte string, raw string or raw
// byte string literal (a suffix after the closing quotation mark is
// allowed).
[[nodiscard]] Optional<Vec<TextRange>> byte_sources(StringView literal_text);

}  // namespace kairon_macros::literal_map
