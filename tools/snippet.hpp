//===- snippet.hpp - Source lines under a span, as rustc draws them -*- C++ -*-===//
//
//   12 |     let x = date!(2023-02-29);
//      |                          ^^ LABEL
//
//   19 |   const E: &[I<'_>] = format_description!("[year]
//      |  _____________________________________________^
//   20 | |     [ignore]");
//      | |______________^
//
// rustc's emitter, for one span: the line with carets under the range (a
// range over several lines joined to its end by `_` and `|` in a margin of
// two cells, its middle lines elided past the fourth), cut around the range
// when wider than the 140 cells rustc assumes without a terminal, `...`
// over the first or last three cells of what is cut. rustc counts that cut
// in several units at once (characters of the line as printed, its bytes,
// display cells, cells of its drawing): so does this, to draw the same.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "source_file.hpp"

namespace kairon_expand {

// The source lines of `range` in `file` under a gutter of `gutter` digits,
// `label` after the carets.
void draw_snippet(std::ostream& out, const SourceFile& file, TextRange range,
                  std::string_view label, std::size_t gutter);

// The last line a range touches (an empty range: the line it stands on).
[[nodiscard]] std::size_t last_line(const SourceFile& file, TextRange range);

// A line of a fix as printed: whole, or when wider than a range is ever
// shown, cut around the cells [left, right) as a snippet's line is; `left`
// is the cell the printed text starts at.
struct ShownLine {
  std::string text;
  std::size_t left = 0;
};
[[nodiscard]] ShownLine shown_line(std::string_view line, std::size_t left, std::size_t right,
                                   std::size_t gutter);

}  // namespace kairon_expand
