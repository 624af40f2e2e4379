//===- kairon_expand.hpp - The pieces of kairon-expand ----------*- C++ -*-===//
//
// The command-line tool: its commands (`expand`, `check`, `tokens`) and the
// diagnostic renderer they share, which shows an error the way rustc does,
// with the source line and carets, and for a format-description error also
// the bytes inside the string literal that the error concerns.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text_host.hpp"

namespace kairon_expand {

using kairon_text_host::Position;
using kairon_text_host::SourceRange;

// A source text and where its lines start, for positions and snippets.
class SourceFile {
 public:
  SourceFile(std::string name, std::string text);

  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  [[nodiscard]] const std::string& text() const noexcept { return text_; }
  // The byte offset of a position, and back.
  [[nodiscard]] std::size_t offset(Position position) const;
  [[nodiscard]] Position position(std::size_t offset) const;
  // The text of a 1-based line, without its line break.
  [[nodiscard]] std::string_view line(std::uint32_t number) const;

 private:
  std::string name_;
  std::string text_;
  std::vector<std::size_t> line_starts_;
};

// Where a format-description error lies inside its string literal.
struct DescriptionRange {
  SourceRange source;
  // The byte range of the decoded description, both ends included, and
  // the bytes themselves.
  std::uint32_t first_byte = 0;
  std::uint32_t last_byte = 0;
  std::string bytes;
};

// `FILE:LINE:COLUMN: error: MESSAGE`, the source line with carets under
// `range`, and for a description error a note with the bytes it concerns
// and carets under them. Columns count characters, as rustc's do.
void report(std::ostream& out, const SourceFile& file, std::string_view message, SourceRange range,
            const std::optional<DescriptionRange>& inside);

// The range inside the literal of a failed `format_description!` input;
// nothing when the failure is not the description compiler's.
[[nodiscard]] std::optional<DescriptionRange> description_error_range(
    const SourceFile& file, const kairon_text_host::TokenStream& input,
    const kairon_text_host::SourceMap& map);

// The macro of that name (`date`, ..., `format_description`).
[[nodiscard]] std::optional<kairon_macros::Macro> macro_named(std::string_view name);

// `kairon-expand check FILE...`: the exit status.
[[nodiscard]] int check(const std::vector<std::string>& paths);

}  // namespace kairon_expand
