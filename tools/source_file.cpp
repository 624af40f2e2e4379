//===- source_file.cpp - A source text, its lines and columns -------------===//
#include "source_file.hpp"

#include <algorithm>

namespace kairon_expand {

namespace {

// Maps byte offsets of one text to lines and columns. The constructor records where each line
// starts; line_of searches that table, line cuts a line's text by it, and line_column joins both
// with the character counts from index. Line numbers are 1-based, so line n starts at entry n - 1.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

[[nodiscard]] bool starts_with_bom(std::string_view text) {
  return text.substr(0, kByteOrderMark.size()) == kByteOrderMark;
}

}  // namespace

TextRange text_range(std::size_t begin, std::size_t end) {
  return TextRange{static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)};
}

SourceFile::SourceFile(std::string name, std::string text)
    : name_(std::move(name)), text_(std::move(text)) {
  line_starts_.push_back(0);
  for (std::size_t i = text_.find('\n'); i != std::string::npos; i = text_.find('\n', i + 1)) {
    line_starts_.push_back(i + 1);
  }
}

std::size_t SourceFile::line_of(std::size_t offset) const {
  // rustc has no line after a last line break: the text's end is on the
  // line before it.
  if (offset >= text_.size() && line_starts_.size() > 1 && line_starts_.back() == text_.size()) {
    return line_starts_.size() - 1;
  }
  // The first start past the offset has the line's 1-based number as its index: with starts 0, 4
  // and 9, offset 4 gives 2.
  const auto next = std::upper_bound(line_starts_.begin(), line_starts_.end(), offset);
  return static_cast<std::size_t>(next - line_starts_.begin());
}

std::size_t SourceFile::line_start(std::size_t number) const {
  if (number == 0 || number > line_starts_.size()) return text_.size();
  return line_starts_[number - 1];
}

std::string_view SourceFile::line(std::size_t number) const {
  if (number == 0 || number > line_starts_.size()) return {};
  std::size_t start = line_starts_[number - 1];
  std::size_t end = number < line_starts_.size() ? line_starts_[number] - 1 : text_.size();
  if (end > start && text_[end - 1] == '\r') --end;
  if (number == 1 && starts_with_bom(text_)) start = std::min(end, kByteOrderMark.size());
  return std::string_view(text_).substr(start, end - start);
}

const LineIndex& SourceFile::index(std::size_t number) const {
  // A copied file carries the cached number along but holds its text elsewhere, so the address is
  // compared too. A call for another line overwrites the index that earlier references point to.
  if (indexed_line_ != number || indexed_text_ != text_.data()) {
    index_ = LineIndex(line(number));
    indexed_line_ = number;
    indexed_text_ = text_.data();
  }
  return index_;
}

LineColumn SourceFile::line_column(std::size_t offset) const {
  offset = std::min(offset, text_.size());
  const std::size_t number = line_of(offset);
  const std::string_view text = line(number);
  const std::size_t text_start = static_cast<std::size_t>(text.data() - text_.data());
  // Both sides are clamped, so an offset inside the byte-order mark gives 0 instead of wrapping
  // around.
  const std::size_t into =
      std::min(offset, text_start + text.size()) - std::min(offset, text_start);
  // An offset past the line's text counts its line break as a character.
  const bool in_break = offset > text_start + text.size();
  // In "ab\r\n", offset 2 (the '\r') is column 3 and offset 3 (the '\n') column 4.
  return LineColumn{number, index(number).at(into).chars + (in_break ? 2 : 1)};
}

}  // namespace kairon_expand
