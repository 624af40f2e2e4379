//===- diagnostic.cpp - Errors shown on their source ----------------------===//
//
//   src/lib.rs:3:53: error: invalid component
//     |
//   3 | const F: Fd = format_description!("[year]-[mnth]");
//     |                                   ^^^^^^^^^^^^^^^^
//     = note: in the description, bytes 7..=10 "mnth" (src/lib.rs:3:43)
//     |
//   3 | const F: Fd = format_description!("[year]-[mnth]");
//     |                                           ^^^^
//
// The compiler can only show the first form; the second is the byte range
// the description compiler records, traced back through the literal's
// escapes and raw-string delimiters to the characters in the source.
//
//===----------------------------------------------------------------------===//
#include <algorithm>
#include <ostream>

#include "kairon_expand.hpp"

namespace kairon_expand {

SourceFile::SourceFile(std::string name, std::string text)
    : name_(std::move(name)), text_(std::move(text)) {
  line_starts_.push_back(0);
  for (std::size_t i = 0; i < text_.size(); ++i) {
    if (text_[i] == '\n') line_starts_.push_back(i + 1);
  }
}

std::size_t SourceFile::offset(Position position) const {
  if (position.line == 0 || position.line > line_starts_.size()) return text_.size();
  const std::size_t start = line_starts_[position.line - 1];
  return std::min(text_.size(), start + (position.column == 0 ? 0 : position.column - 1));
}

Position SourceFile::position(std::size_t offset) const {
  offset = std::min(offset, text_.size());
  const auto next = std::upper_bound(line_starts_.begin(), line_starts_.end(), offset);
  const auto line = static_cast<std::uint32_t>(next - line_starts_.begin());
  return Position{line, static_cast<std::uint32_t>(offset - line_starts_[line - 1] + 1)};
}

std::string_view SourceFile::line(std::uint32_t number) const {
  if (number == 0 || number > line_starts_.size()) return {};
  const std::size_t start = line_starts_[number - 1];
  std::size_t end = number < line_starts_.size() ? line_starts_[number] - 1 : text_.size();
  if (end > start && text_[end - 1] == '\r') --end;
  return std::string_view(text_).substr(start, end - start);
}

namespace {

[[nodiscard]] bool is_continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Characters in `text`, which counts columns the way rustc does.
[[nodiscard]] std::size_t chars(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !is_continuation(c); }));
}

// The 1-based character column of a byte column on `line`.
[[nodiscard]] std::size_t char_column(std::string_view line, std::uint32_t byte_column) {
  const std::size_t bytes =
      std::min<std::size_t>(line.size(), byte_column == 0 ? 0 : byte_column - 1);
  return chars(line.substr(0, bytes)) + 1;
}

[[nodiscard]] std::string location(const SourceFile& file, Position position) {
  const std::size_t column = char_column(file.line(position.line), position.column);
  return file.name() + ':' + std::to_string(position.line) + ':' + std::to_string(column);
}

// The source line of `range.start` and a caret line under the range (to
// the end of that line when the range goes on past it).
void snippet(std::ostream& out, const SourceFile& file, SourceRange range, std::size_t gutter) {
  const std::string_view line = file.line(range.start.line);
  const std::size_t from = std::min<std::size_t>(line.size(), range.start.column - 1);
  std::size_t to = line.size();
  if (range.end.line == range.start.line) {
    to = std::clamp<std::size_t>(range.end.column == 0 ? 0 : range.end.column - 1, from,
                                 line.size());
  }
  const std::string number = std::to_string(range.start.line);
  const std::string pad(gutter, ' ');
  out << pad << " |\n"
      << std::string(gutter - number.size(), ' ') << number << " | " << line << '\n';
  std::string marks;
  for (const char c : line.substr(0, from)) {
    if (!is_continuation(c)) marks += c == '\t' ? '\t' : ' ';
  }
  marks.append(std::max<std::size_t>(1, chars(line.substr(from, to - from))), '^');
  out << pad << " | " << marks << '\n';
}

}  // namespace

void report(std::ostream& out, const SourceFile& file, std::string_view message, SourceRange range,
            const std::optional<DescriptionRange>& inside) {
  std::uint32_t widest = range.start.line;
  if (inside) widest = std::max(widest, inside->source.start.line);
  const std::size_t gutter = std::to_string(widest).size();

  out << location(file, range.start) << ": error: " << message << '\n';
  snippet(out, file, range, gutter);
  if (!inside) return;
  out << std::string(gutter, ' ') << " = note: in the description, bytes " << inside->first_byte
      << "..=" << inside->last_byte << ' ' << kairon_text_host::quote_bytes(inside->bytes) << " ("
      << location(file, inside->source.start) << ")\n";
  snippet(out, file, inside->source, gutter);
}

std::optional<DescriptionRange> description_error_range(const SourceFile& file,
                                                        const kairon_text_host::TokenStream& input,
                                                        const kairon_text_host::SourceMap& map) {
  std::optional<kairon_text_host::CompiledDescription> compiled =
      kairon_text_host::compile_description(input);
  if (!compiled || compiled->items) return std::nullopt;
  const auto span = compiled->items.error().span();
  const auto literal = map.lookup(compiled->literal_span);
  const auto sources = kairon_text_host::decoded_byte_sources(compiled->literal_text);
  if (!literal || !sources || sources->empty()) return std::nullopt;

  const std::size_t last = sources->size() - 1;
  const std::size_t first_byte = std::min<std::size_t>(span.start.byte, last);
  const std::size_t last_byte = std::clamp<std::size_t>(span.end.byte, first_byte, last);
  const std::size_t base = file.offset(literal->start);
  DescriptionRange range;
  range.source = SourceRange{file.position(base + (*sources)[first_byte].begin),
                             file.position(base + (*sources)[last_byte].end)};
  range.first_byte = static_cast<std::uint32_t>(first_byte);
  range.last_byte = static_cast<std::uint32_t>(last_byte);
  range.bytes = compiled->bytes.substr(first_byte, last_byte - first_byte + 1);
  return range;
}

}  // namespace kairon_expand
