//===- adt/ascii.hpp - ASCII letters folded to lower case -------*- C++ -*-===//
//
// The one case fold of the format description language: its keywords, and
// the names, keys and values of its vocabulary, are compared with ASCII
// letters folded to lower case, by the parser, validation and the tool's
// help alike.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>

#include "adt/string_view.hpp"

namespace kairon_macros {

[[nodiscard]] constexpr char ascii_lower(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `text` is `word` (all lower case): equal lengths, bytes equal
// once ASCII letters of `text` are folded.
[[nodiscard]] constexpr bool eq_ignore_ascii_case(StringView text, StringView word) noexcept {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (ascii_lower(text[i]) != word[i]) return false;
  }
  return true;
}

}  // namespace kairon_macros
