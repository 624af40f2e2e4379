//===- snippet.cpp - Source lines under a span, as rustc draws them -------===//
//
// Each row is built as rustc's is: the gutter and the margin at fixed
// columns, then the code. A line's code starts at the first character at or
// after the margin's left cell and takes as many characters as fit; a cut
// puts `...` in place of the whole characters that cover its three cells
// (a wide one cut at the left leaves a space). The carets are placed in
// display cells from the first character shown. How far this agrees with
// rustc is checked on generated lines of tabs, wide characters, emoji,
// joiners and marks (tests/kairon-expand/rendering/long_mixed.rs).
//
//===----------------------------------------------------------------------===//
#include "snippet.hpp"

#include <algorithm>
#include <ostream>
#include <sstream>
#include <vector>

#include "display_width.hpp"
#include "line_index.hpp"
#include "unicode.hpp"

namespace kairon_expand {

namespace {

// rustc's width for a diagnostic when standard error is no terminal.
constexpr std::size_t kTerminalWidth = 140;
// The widest range shown whole on a long line (rustc shows any range whole).
constexpr std::size_t kWidestRange = 4096;
constexpr std::string_view kCut = "...";

// Rows of text: a row is the gutter and margin, ASCII at fixed columns,
// then the code shown on it.
class Canvas {
 public:
  // `text` (ASCII) from `column` on, the row padded with spaces up to it.
  void put(std::size_t row, std::size_t column, std::string_view text) {
    std::string& line = at(row);
    if (line.size() < column + text.size()) line.resize(column + text.size(), ' ');
    std::copy(text.begin(), text.end(), line.begin() + static_cast<std::ptrdiff_t>(column));
  }
  // The code of a row, from `column` on.
  void code(std::size_t row, std::size_t column, std::string_view text) {
    std::string& line = at(row);
    if (line.size() < column) line.resize(column, ' ');
    line.append(text);
  }
  void put_line_number(std::size_t row, std::size_t number, std::size_t gutter) {
    const std::string label = std::to_string(number);
    put(row, gutter - std::min(gutter, label.size()), label);
    put(row, gutter + 1, "|");
  }
  [[nodiscard]] std::size_t rows() const noexcept { return rows_.size(); }
  void write(std::string& out) const {
    for (const std::string& row : rows_) out.append(row).append(1, '\n');
  }

 private:
  std::string& at(std::size_t row) {
    if (rows_.size() <= row) rows_.resize(row + 1);
    return rows_[row];
  }
  std::vector<std::string> rows_;
};

// rustc's `Margin`: which part of the lines is shown. Its fields mix units
// as rustc's do (the range in display cells, a line's length in bytes).
class Margin {
 public:
  Margin(std::size_t whitespace_left, std::size_t span_left, std::size_t span_right,
         std::size_t label_right, std::size_t column_width, std::size_t max_line_len)
      : whitespace_left_(whitespace_left > 6 ? whitespace_left - 6 : 0),
        span_left_(span_left > 6 ? span_left - 6 : 0),
        span_right_(span_right + 6),
        label_right_(label_right + 6),
        column_width_(column_width) {
    computed_left_ = whitespace_left_ > 20 ? whitespace_left_ - 16 : 0;
    computed_right_ = std::max(max_line_len, computed_left_);
    if (computed_right_ - computed_left_ <= column_width_) return;
    // (Unsigned differences wrap as rustc's do.)
    if (label_right_ - whitespace_left_ <= column_width_) {
      computed_left_ = whitespace_left_;
      computed_right_ = computed_left_ + column_width_;
    } else if (label_right_ - span_left_ <= column_width_) {
      const std::size_t padding = (column_width_ - (label_right_ - span_left_)) / 2;
      computed_left_ = span_left_ > padding ? span_left_ - padding : 0;
      computed_right_ = computed_left_ + column_width_;
    } else if (span_right_ - span_left_ <= column_width_) {
      const std::size_t padding = (column_width_ - (span_right_ - span_left_)) / 5 * 2;
      computed_left_ = span_left_ > padding ? span_left_ - padding : 0;
      computed_right_ = computed_left_ + column_width_;
    } else {
      // The range whole, as rustc shows it, up to `kWidestRange` cells.
      computed_left_ = span_left_;
      computed_right_ = std::min(span_right_, span_left_ + kWidestRange);
    }
  }

  [[nodiscard]] std::size_t left(std::size_t line_len) const {
    return std::min(computed_left_, line_len);
  }
  [[nodiscard]] std::size_t right(std::size_t line_len) const {
    const std::size_t rest = line_len > computed_left_ ? line_len - computed_left_ : 0;
    return rest <= column_width_ ? line_len : std::min(line_len, computed_right_);
  }
  [[nodiscard]] bool cut_left() const { return computed_left_ > 0; }
  [[nodiscard]] bool cut_right(std::size_t line_len) const {
    const std::size_t right = computed_right_ == span_right_ || computed_right_ == label_right_
                                  ? computed_right_ - 6
                                  : computed_right_;
    return right < line_len && computed_left_ + column_width_ < line_len;
  }

 private:
  std::size_t whitespace_left_, span_left_, span_right_, label_right_, column_width_;
  std::size_t computed_left_ = 0, computed_right_ = 0;
};

// What is drawn on one line of a span: the span's part there, in display
// cells (`Single`'s and `End`'s end exclusive), and where it starts in
// characters of the line.
struct Annotation {
  enum class Kind : std::uint8_t { Single, Start, Middle, End };
  Kind kind = Kind::Single;
  std::size_t line = 0;
  std::size_t start = 0;
  std::size_t end = 0;
  std::size_t start_char = 0;
};

// Rust's white space (`char::is_whitespace`).
[[nodiscard]] bool is_rust_white_space(char32_t c) {
  return (c >= '\t' && c <= '\r') || c == ' ' || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// `text` without Rust's white space at either end.
[[nodiscard]] std::string_view trimmed(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    const kairon_text_host::CodePoint c = kairon_text_host::decode_utf8(text, begin);
    if (c.length == 0 || !is_rust_white_space(c.value)) break;
    begin += c.length;
  }
  std::size_t end = text.size();
  while (end > begin) {
    std::size_t start = end - 1;
    while (start > begin && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    const kairon_text_host::CodePoint c = kairon_text_host::decode_utf8(text, start);
    if (c.length == 0 || !is_rust_white_space(c.value)) break;
    end = start;
  }
  return text.substr(begin, end - begin);
}

// rustc leaves out of a span's middle a line that says nothing: white
// space, a comment (not a doc comment) or one delimiter.
[[nodiscard]] bool says_something(std::string_view line) {
  const std::string_view s = trimmed(line);
  if (s.substr(0, 2) == "//" && s.substr(0, 3) != "///" && s.substr(0, 3) != "//!") return false;
  return !(s.empty() || s == "{" || s == "}" || s == "(" || s == ")" || s == "[" || s == "]");
}

// rustc's annotated lines of a span from `begin` to `end` on lines `first`
// to `last`: the first and last; of those between, the first few that say
// something and the one before the last.
[[nodiscard]] std::vector<Annotation> annotations(const SourceFile& file, std::size_t first,
                                                  LineCounts begin, std::size_t last,
                                                  LineCounts end) {
  using Kind = Annotation::Kind;
  if (first == last) {
    return {{Kind::Single, first, begin.width, end.width == begin.width ? end.width + 1 : end.width,
             begin.chars}};
  }
  std::vector<Annotation> lines{{Kind::Start, first, begin.width, begin.width + 1, begin.chars}};
  const std::size_t middle = std::min(first + 4, last);
  std::size_t until = first;
  for (std::size_t line = middle; line-- > first;) {
    if (says_something(file.line(line))) {
      until = line + 1;
      break;
    }
  }
  for (std::size_t line = first + 1; line < until; ++line) lines.push_back({Kind::Middle, line});
  const std::size_t before_last = last - 1;
  if (middle < before_last && says_something(file.line(before_last))) {
    lines.push_back({Kind::Middle, before_last});
  }
  lines.push_back({Kind::End, last, end.width > 0 ? end.width - 1 : 0, end.width, 0});
  return lines;
}

// One character as printed: its text and cells (a tab is four spaces).
struct Shown {
  std::string_view text;
  std::size_t width;
};

// rustc's `draw_line`: the printed characters of `line` from the first
// that starts at or after cell `margin.left`, as many as fit in the
// margin's cells; where the line is cut, `...` over the whole characters
// that cover its first or last three cells (a wide one cut at the left
// leaves a space). The cells skipped on the left, which the carets under
// the line are shifted by.
std::size_t draw_line(Canvas& canvas, std::size_t row, const LineIndex& line, std::size_t code,
                      const Margin& margin) {
  const std::size_t line_len = line.total().shown_bytes;
  const std::size_t left = margin.left(line_len);
  const std::size_t budget = margin.right(line_len) - left;
  const std::string_view text = line.text();
  // Where the printed text starts: a tab across `left` is printed from
  // its space at `left`.
  LineCounts start = line.at_width(left);
  std::size_t skip = 0;
  std::size_t skipped = left;
  if (start.byte < text.size() && start.width < left && text[start.byte] == '\t') {
    skip = left - start.width;
  } else {
    start = line.from_cell(left);
    skipped = start.width;
  }
  std::vector<Shown> shown;
  std::size_t taken = 0;
  bool all = true;
  for (std::size_t i = start.byte; i < text.size() && all;) {
    const DisplayChar c = display_char(text, i);
    auto take = [&](std::string_view part, std::size_t width) {
      if (taken + width > budget) return all = false;
      taken += width;
      shown.push_back({part, width});
      return true;
    };
    if (text[i] == '\t') {
      for (std::size_t space = skip; space < 4 && take(" ", 1); ++space) {
      }
    } else if (c.replaced) {
      for (std::size_t j = 0; j < c.shown.size() && all;) {
        const DisplayChar part = display_char(c.shown, j);
        take(c.shown.substr(j, part.length), part.width);
        j += part.length;
      }
    } else {
      take(text.substr(i, c.length), c.width);
    }
    skip = 0;
    i += c.length;
  }
  std::size_t first = 0;
  std::size_t last = shown.size();
  std::string out;
  if (margin.cut_left()) {
    std::size_t cells = 0;
    while (first < last && cells < kCut.size()) cells += shown[first++].width;
    out.append(kCut).append(cells > kCut.size() ? cells - kCut.size() : 0, ' ');
  }
  std::string tail;
  if (!all) {
    std::size_t cells = 0;
    while (last > first && cells < kCut.size()) cells += shown[--last].width;
    tail = kCut;
  }
  for (std::size_t k = first; k < last; ++k) out.append(shown[k].text);
  out.append(tail);
  canvas.code(row, code, out);
  return skipped;
}

// Whether the first `count` printed characters of `line` are white space.
[[nodiscard]] bool starts_blank(std::string_view line, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < line.size() && seen < count;) {
    const kairon_text_host::CodePoint c = kairon_text_host::decode_utf8(line, i);
    const DisplayChar shown = display_char(line, i);
    if (line[i] == '\t') {
      seen += 4;
    } else if (shown.replaced) {
      if (!shown.shown.empty()) return false;  // a picture or `�`
    } else if (c.length == 0 || !is_rust_white_space(c.value)) {
      return false;
    } else {
      ++seen;
    }
    i += shown.length;
  }
  return true;
}

}  // namespace

std::size_t last_line(const SourceFile& file, TextRange range) {
  return file.line_of(range.end > range.begin ? range.end - 1 : range.begin);
}

void draw_snippet(std::ostream& out, const SourceFile& file, TextRange range,
                  std::string_view label, std::size_t gutter) {
  const std::size_t size = file.text().size();
  const std::size_t begin = std::min<std::size_t>(range.begin, size);
  const std::size_t end = std::clamp<std::size_t>(range.end, begin, size);
  // Where the range starts and ends, in its lines' counts.
  auto position = [&](std::size_t offset, std::size_t& number) {
    number = file.line_of(offset);
    const std::string_view text = file.line(number);
    const auto text_start = static_cast<std::size_t>(text.data() - file.text().data());
    const std::size_t into =
        std::min(offset, text_start + text.size()) - std::min(offset, text_start);
    return file.index(number).at(into);
  };
  std::size_t first = 0;
  std::size_t last = 0;
  const LineCounts from = position(begin, first);
  const LineCounts to = position(end, last);
  const std::vector<Annotation> lines = annotations(file, first, from, last, to);
  const bool multiline = first != last;

  const std::size_t width_offset = gutter + 3;
  const std::size_t code = width_offset + (multiline ? 2 : 0);
  std::size_t whitespace = SIZE_MAX;
  std::size_t span_left = SIZE_MAX;
  std::size_t span_right = 0;
  std::size_t label_right = 0;
  std::size_t max_line_len = 0;
  for (const Annotation& line : lines) {
    const LineIndex& index = file.index(line.line);
    if (index.has_text()) whitespace = std::min(whitespace, index.leading_whitespace());
    span_left = std::min({span_left, line.start, line.end});
    span_right = std::max({span_right, line.start, line.end});
    const bool labelled = !label.empty() && line.kind != Annotation::Kind::Start &&
                          line.kind != Annotation::Kind::Middle;
    label_right = std::max(label_right, line.end + (labelled ? label.size() + 1 : 0));
    max_line_len = std::max(max_line_len, index.total().shown_bytes);
  }
  const Margin margin(whitespace == SIZE_MAX ? 0 : whitespace, span_left, span_right, label_right,
                      kTerminalWidth - std::min(kTerminalWidth, code), max_line_len);

  Canvas canvas;
  canvas.put(0, gutter + 1, "|");
  auto bar = [&](std::size_t row) { canvas.put(row, width_offset, "|"); };
  bool open = false;  // a range over lines has started and not ended
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const Annotation& line = lines[n];
    const LineIndex& index = file.index(line.line);
    const std::size_t row = canvas.rows();
    canvas.put_line_number(row, line.line, gutter);
    const std::size_t left = draw_line(canvas, row, index, code, margin);
    auto cell = [&](std::size_t cells) { return code + cells > left ? code + cells - left : 0; };
    const std::size_t underline = row + 1;
    auto carets = [&](std::size_t start, std::size_t stop) {
      stop = std::min(stop, start + kWidestRange);
      for (std::size_t p = start; p < stop; ++p) canvas.put(underline, cell(p), "^");
      canvas.put(underline, gutter + 1, "|");
    };
    switch (line.kind) {
      case Annotation::Kind::Single:
        carets(line.start, line.end);
        if (!label.empty()) canvas.put(underline, cell(line.end + 1), label);
        break;
      case Annotation::Kind::Start:
        if (starts_blank(index.text(), line.start_char)) {
          canvas.put(row, width_offset, "/");
        } else {
          for (std::size_t c = width_offset + 1; c < cell(line.start); ++c) {
            canvas.put(underline, c, "_");
          }
          carets(line.start, line.end);
        }
        open = true;
        break;
      case Annotation::Kind::Middle: bar(row); break;
      case Annotation::Kind::End:
        for (std::size_t c = width_offset + 1; c < cell(line.start); ++c) {
          canvas.put(underline, c, "_");
        }
        carets(line.start, line.end);
        bar(row);
        bar(underline);
        if (!label.empty()) canvas.put(underline, cell(line.end + 1), label);
        open = false;
        break;
    }
    if (n + 1 == lines.size()) break;
    // The lines up to the next annotated one: one shown, more elided.
    const std::size_t next = lines[n + 1].line;
    if (next - line.line > 2) {
      const std::size_t dots = canvas.rows();
      canvas.put(dots, 0, kCut);
      if (open) bar(dots);
    } else if (next - line.line == 2) {
      const std::size_t between = canvas.rows();
      canvas.put_line_number(between, line.line + 1, gutter);
      (void)draw_line(canvas, between, file.index(line.line + 1), code, margin);
      if (open) bar(between);
    }
  }
  std::string text;
  canvas.write(text);
  out << text;
}

ShownLine shown_line(std::string_view line, std::size_t left, std::size_t right,
                     std::size_t gutter) {
  const LineIndex index(line);
  Canvas canvas;
  std::size_t skipped = 0;
  if (index.total().width <= kWidestRange) {
    const Margin whole(0, 0, 0, 0, SIZE_MAX / 2, 0);
    skipped = draw_line(canvas, 0, index, 0, whole);
  } else {
    const Margin margin(index.has_text() ? index.leading_whitespace() : 0, left, right, right,
                        kTerminalWidth - (gutter + 3), line.size());
    skipped = draw_line(canvas, 0, index, 0, margin);
  }
  std::string text;
  canvas.write(text);
  text.pop_back();  // the line break
  return {std::move(text), skipped};
}

}  // namespace kairon_expand
