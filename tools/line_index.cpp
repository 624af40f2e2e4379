//===- line_index.cpp - A line's columns, counted once --------------------===//
#include "line_index.hpp"

#include <algorithm>

#include "display_width.hpp"
#include "unicode.hpp"

namespace kairon_expand {

// Walks the line character by character with `advance`, leaving a mark at the first character
// start at or past each stride. `text_` only views `line`, whose bytes must outlive the index.
LineIndex::LineIndex(std::string_view line) : text_(line) {
  marks_.reserve(line.size() / kStride + 1);
  LineCounts here;
  std::size_t next_mark = 0;
  bool leading = true;
  while (here.byte < text_.size()) {
    if (here.byte >= next_mark) {
      marks_.push_back(
          {static_cast<std::uint32_t>(here.byte), static_cast<std::uint32_t>(here.chars),
           static_cast<std::uint32_t>(here.width), static_cast<std::uint32_t>(here.shown),
           static_cast<std::uint32_t>(here.shown_bytes)});
      // Counted from this character, not from a multiple of the stride: if a character straddles
      // byte 1024 and the next starts at 1026, the next mark is due at 2050.
      next_mark = here.byte + kStride;
    }
    if (leading) {
      const kairon_text_host::CodePoint c = kairon_text_host::decode_utf8(text_, here.byte);
      if (c.length > 0 && kairon_text_host::is_whitespace(c.value)) {
        leading_whitespace_ += c.value == '\t' ? 4 : 1;
      } else {
        leading = false;
      }
    }
    advance(here);
  }
  has_text_ = !leading;
  // An empty line still gets a zero mark, because the searches skip the first mark and step back
  // from their result.
  if (marks_.empty()) marks_.push_back({});
  total_ = here;
}

LineCounts LineIndex::counts(const Mark& mark) {
  return {mark.byte, mark.chars, mark.width, mark.shown, mark.shown_bytes};
}

void LineIndex::advance(LineCounts& counts) const {
  const DisplayChar c = display_char(text_, counts.byte);
  counts.byte += c.length;
  ++counts.chars;
  counts.width += c.width;
  // `counts.byte` is already past the character, so its first byte lies `c.length` back.
  if (text_[counts.byte - c.length] == '\t') {
    counts.shown += 4;
    counts.shown_bytes += 4;
  } else if (c.replaced) {
    counts.shown += char_count(c.shown);
    counts.shown_bytes += c.shown.size();
  } else {
    counts.shown += 1;
    counts.shown_bytes += c.length;
  }
}

template <class Field>
LineCounts LineIndex::last_within(std::size_t value, Field field) const {
  // The last mark whose field is at most `value`; this needs a field that never falls along the
  // line.
  const auto mark = std::prev(
      std::upper_bound(marks_.begin() + 1, marks_.end(), value,
                       [&](std::size_t v, const Mark& m) { return v < field(counts(m)); }));
  LineCounts here = counts(*mark);
  while (here.byte < text_.size()) {
    // A run of printable ASCII adds one to every count a byte: taken whole.
    std::size_t run = 0;
    // With `value` 5 and the field at 3, at most two bytes are taken, so a run cannot overshoot.
    const std::size_t room = value - std::min(value, field(here));
    while (run < room && here.byte + run < text_.size()) {
      const auto byte = static_cast<unsigned char>(text_[here.byte + run]);
      if (byte < 0x20 || byte >= 0x7F) break;
      ++run;
    }
    if (run > 0) {
      here.byte += run;
      here.chars += run;
      here.width += run;
      here.shown += run;
      here.shown_bytes += run;
      continue;
    }
    LineCounts next = here;
    advance(next);
    // Stopping only above `value` also takes in characters that add nothing to the field, such as
    // zero-width ones at the limit.
    if (field(next) > value) break;
    here = next;
  }
  return here;
}

LineCounts LineIndex::at(std::size_t offset) const {
  return last_within(offset, [](const LineCounts& c) { return c.byte; });
}

LineCounts LineIndex::at_width(std::size_t cells) const {
  return last_within(cells, [](const LineCounts& c) { return c.width; });
}

LineCounts LineIndex::from_cell(std::size_t cells) const {
  // Strictly below `cells`, since several positions can share one width and the earliest is
  // wanted. If a two-cell character opens the line, `from_cell(1)` stops after it, `at_width(1)`
  // before it.
  const auto mark =
      std::prev(std::lower_bound(marks_.begin() + 1, marks_.end(), cells,
                                 [](const Mark& m, std::size_t c) { return m.width < c; }));
  LineCounts here = counts(*mark);
  while (here.byte < text_.size() && here.width < cells) advance(here);
  return here;
}

}  // namespace kairon_expand
