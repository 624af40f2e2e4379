//===- source_file.hpp - A source text, its lines and columns ---*- C++ -*-===//
//
// A file as the tool read it: its name, its text and where its lines
// start, and the byte ranges of it that diagnostics and fixes name.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core_extra/adt/standard_types.hpp"
#include "line_index.hpp"
#include "text_host.hpp"

namespace kairon_expand {

// A line and a column as rustc counts them: 1-based, the column in
// characters, a byte-order mark no column.
struct LineColumn {
  std::size_t line = 0;
  std::size_t column = 0;
};

// A source text and where its lines start, for positions and snippets.
class SourceFile {
 public:
  SourceFile(std::string name, std::string text);

  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  [[nodiscard]] const std::string& text() const noexcept { return text_; }
  // The 1-based line holding `offset`, and its text without the line break
  // (nor, on the first line, the byte-order mark).
  [[nodiscard]] std::size_t line_of(std::size_t offset) const;
  [[nodiscard]] std::string_view line(std::size_t number) const;
  // The offset where line `number` starts (a BOM counted in, as rustc's
  // byte offsets count it).
  [[nodiscard]] std::size_t line_start(std::size_t number) const;
  [[nodiscard]] LineColumn line_column(std::size_t offset) const;
  // The counts of line `number`'s columns (that line's kept for the next
  // call: the errors on one line count it once).
  [[nodiscard]] const LineIndex& index(std::size_t number) const;

 private:
  std::string name_;
  std::string text_;
  std::vector<std::size_t> line_starts_;
  mutable std::size_t indexed_line_ = 0;
  mutable const char* indexed_text_ = nullptr;
  mutable LineIndex index_;
};

// Bytes `begin` to `end` (exclusive) of a source file; an empty range
// stands for the position `begin`. No file read is larger than
// `kMaxFileSize`, so offsets fit in the range's 32 bits.
using kairon_text_host::TextRange;
[[nodiscard]] TextRange text_range(std::size_t begin, std::size_t end);

// The largest file `check` reads, in bytes.
inline constexpr std::size_t kMaxFileSize = std::size_t{1} << 30;
static_assert(kMaxFileSize <= UINT32_MAX, "a byte offset of a file read is a TextRange's");

}  // namespace kairon_expand
