//===- line_index.hpp - A line's columns, counted once ----------*- C++ -*-===//
//
// What rustc counts on a source line, from its start to a byte: characters
// (its columns), display cells (where carets go), and the characters it
// prints (a tab printed as four spaces, the zero-width joiner as nothing).
// A line is walked once; every 1024 bytes the counts so far are kept, so
// that each position after that is a search and a walk of at most that
// many bytes, however many errors stand on the line.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kairon_expand {

// The counts from a line's start to a position.
struct LineCounts {
  std::size_t byte = 0;
  std::size_t chars = 0;
  std::size_t width = 0;
  // Characters and bytes as printed.
  std::size_t shown = 0;
  std::size_t shown_bytes = 0;
};

class LineIndex {
 public:
  LineIndex() = default;
  explicit LineIndex(std::string_view line);

  [[nodiscard]] std::string_view text() const noexcept { return text_; }
  // The counts up to byte `offset` of the line (a character's start; one
  // inside a character counts from that character's start).
  [[nodiscard]] LineCounts at(std::size_t offset) const;
  // The counts of the whole line.
  [[nodiscard]] const LineCounts& total() const noexcept { return total_; }
  // The first character whose cells end past `cells`, with the counts
  // before it; the line's end when none does.
  [[nodiscard]] LineCounts at_width(std::size_t cells) const;
  // The first character that starts at cell `cells` or after, with the
  // counts before it; the line's end when none does.
  [[nodiscard]] LineCounts from_cell(std::size_t cells) const;
  // Whether the line holds anything but what Rust's lexer takes as white
  // space, and the leading characters that it takes so (a tab as four).
  [[nodiscard]] bool has_text() const noexcept { return has_text_; }
  [[nodiscard]] std::size_t leading_whitespace() const noexcept { return leading_whitespace_; }

 private:
  struct Mark {
    std::uint32_t byte, chars, width, shown, shown_bytes;
  };
  static constexpr std::size_t kStride = 1024;

  [[nodiscard]] static LineCounts counts(const Mark& mark);
  // The counts at the last character start where `field` of them is at
  // most `value`.
  template <class Field>
  [[nodiscard]] LineCounts last_within(std::size_t value, Field field) const;
  // One character further from `counts`.
  void advance(LineCounts& counts) const;

  std::string_view text_;
  std::vector<Mark> marks_;
  LineCounts total_;
  std::size_t leading_whitespace_ = 0;
  bool has_text_ = false;
};

}  // namespace kairon_expand
