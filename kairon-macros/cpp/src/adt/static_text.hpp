//===- adt/static_text.hpp - A text fixed in the program --------*- C++ -*-===//
//
// `StaticText` is a message or name fixed in the program: it can only be
// made from a string literal (its constructor runs at compile time), so it
// never refers to a buffer that goes away.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>

#include "adt/string_view.hpp"

namespace kairon_macros {

class StaticText {
 public:
  // A string literal; an array of other characters does not compile.
  template <std::size_t N>
  consteval StaticText(const char (&text)[N])  // NOLINT: implicit by design
      : text_(text, N - 1) {
    if (text[N - 1] != '\0') throw "a fixed text is a string literal";
  }

  [[nodiscard]] constexpr StringView view() const noexcept { return text_; }
  constexpr operator StringView() const noexcept { return text_; }  // NOLINT

  friend constexpr bool operator==(StaticText a, StaticText b) noexcept {
    return a.text_ == b.text_;
  }

 private:
  StringView text_;
};

}  // namespace kairon_macros
