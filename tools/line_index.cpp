//===- line_index.cpp - A line's columns, counted once --------------------===//
#include "line_index.hpp"

#include <algorithm>

#include "display_width.hpp"
#include "unicode.hpp"

namespace kairon_expand {

LineIndex::LineIndex(std::string_view line) : text_(line) {
  LineCounts here;
  std::size_t next_mark = 0;
  bool leading = true;
  while (here.byte < text_.size()) {
    if (here.byte >= next_mark) {
      marks_.push_back(
          {static_cast<std::uint32_t>(here.byte), static_cast<std::uint32_t>(here.chars),
           static_cast<std::uint32_t>(here.width), static_cast<std::uint32_t>(here.shown),
           static_cast<std::uint32_t>(here.shown_bytes)});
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

LineCounts LineIndex::at(std::size_t offset) const {
  offset = std::min(offset, text_.size());
  const auto mark =
      std::prev(std::upper_bound(marks_.begin(), marks_.end(), offset,
                                 [](std::size_t o, const Mark& m) { return o < m.byte; }));
  LineCounts here = counts(*mark);
  while (here.byte < offset) {
    LineCounts next = here;
    advance(next);
    if (next.byte > offset) break;
    here = next;
  }
  return here;
}

LineCounts LineIndex::at_width(std::size_t cells) const {
  const auto mark =
      std::prev(std::upper_bound(marks_.begin() + 1, marks_.end(), cells,
                                 [](std::size_t c, const Mark& m) { return c < m.width; }));
  LineCounts here = counts(*mark);
  while (here.byte < text_.size()) {
    LineCounts next = here;
    advance(next);
    if (next.width > cells) break;
    here = next;
  }
  return here;
}

LineCounts LineIndex::from_cell(std::size_t cells) const {
  const auto mark =
      std::prev(std::lower_bound(marks_.begin() + 1, marks_.end(), cells,
                                 [](const Mark& m, std::size_t c) { return m.width < c; }));
  LineCounts here = counts(*mark);
  while (here.byte < text_.size() && here.width < cells) advance(here);
  return here;
}

}  // namespace kairon_expand
