//===- display_width.hpp - Characters in terminal cells ---------*- C++ -*-===//
//
// How many cells of a terminal a character takes, as rustc lays out source
// lines (its own widths, asked of it: East Asian wide characters and emoji
// two, combining marks, joiners, selectors and fillers none, a tab four as
// the four spaces rustc writes for it).
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <string_view>

namespace kairon_expand {

// One character of a text: its bytes and its width in cells, and what is
// printed in its place where it is not printed as it is.
struct DisplayChar {
  std::size_t length = 1;
  std::size_t width = 1;
  bool replaced = false;
  std::string_view shown;
};

// The character starting at byte `at` of `text`. As rustc shows source
// lines, a control character is printed as its picture (ESC as `␛`, BEL as
// `␇`, DEL as `␡`), a text-direction control as `�` and the zero-width
// joiner not at all; a byte that is not UTF-8 is one character of one
// cell, printed as `�` (a tab is four cells, printed by the caller).
[[nodiscard]] DisplayChar display_char(std::string_view text, std::size_t at);

// The cells `text` takes.
[[nodiscard]] std::size_t display_width(std::string_view text);

// The characters of `text` (UTF-8 lead bytes and stray bytes).
[[nodiscard]] std::size_t char_count(std::string_view text);

}  // namespace kairon_expand
