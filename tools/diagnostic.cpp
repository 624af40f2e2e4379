//===- diagnostic.cpp - Errors shown on their source ----------------------===//
//
//   error: invalid component
//     --> src/lib.rs:3:53
//      |
//   3 | const F: Fd = format_description!("[year]-[mnth]");
//     |                                   ^^^^^^^^^^^^^^^^
//     |
//   note: in the description, bytes 7..=10 "mnth"
//    --> src/lib.rs:3:43
//     |
//   3 | const F: Fd = format_description!("[year]-[mnth]");
//     |                                           ^^^^
//     = note: this error originates in the macro `format_description` (in ...)
//   help: did you mean `month`?
//     |
//   3 | const F: Fd = format_description!("[year]-[month]");
//     |                                            +
//
// The compiler can only show the first form; the second is the byte range
// the description compiler records, traced back through the literal's
// escapes and raw-string delimiters to the characters in the source.
//
// Lines are laid out as rustc lays them out: in display cells (a tab as
// four spaces, wide characters and emoji two, combining marks none), deep
// indentation trimmed, and a line too long for the 140 cells rustc assumes
// without a terminal cut around the range, `...` marking each cut. rustc
// shows a range wider than that whole; past `kWidestRange` cells it is
// shown from its start only here, so that what is printed never grows with
// the length of a line.
//
//===----------------------------------------------------------------------===//
#include <algorithm>
#include <ostream>
#include <sstream>

#include "display_width.hpp"
#include "kairon_expand.hpp"
#include "unicode.hpp"

namespace kairon_expand {

namespace {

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

LineColumn SourceFile::line_column(std::size_t offset) const {
  offset = std::min(offset, text_.size());
  const std::size_t number = line_of(offset);
  const std::string_view text = line(number);
  const std::size_t text_start = static_cast<std::size_t>(text.data() - text_.data());
  const std::size_t into =
      std::min(offset, text_start + text.size()) - std::min(offset, text_start);
  return LineColumn{number, char_count(text.substr(0, into)) + 1};
}

namespace {

// rustc's width for a diagnostic when standard error is no terminal; the
// source text gets what the gutter (`NN | `) leaves of it.
constexpr std::size_t kTerminalWidth = 140;
// The widest range shown whole on a long line (rustc shows any range whole).
constexpr std::size_t kWidestRange = 4096;
constexpr std::string_view kCut = "...";

[[nodiscard]] std::string_view level_name(Level level) {
  switch (level) {
    case Level::Error: return "error";
    case Level::Warning: return "warning";
    case Level::Note: return "note";
    case Level::Help: return "help";
  }
  return "error";
}

// The part of a line a snippet shows, in display cells: rustc's margin.
struct Window {
  std::size_t left = 0;
  std::size_t right = 0;
  bool cut_left = false;
  bool cut_right = false;
};

[[nodiscard]] std::size_t leading_whitespace(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t\v\f");
  return first == std::string_view::npos ? 0 : display_width(line.substr(0, first));
}

// rustc's `Margin`: trim leading white space past 20 characters; on a line
// wider than the column width, centre the range in it when it fits, else
// start at the range.
[[nodiscard]] Window window(std::string_view line, std::size_t line_width, std::size_t span_left,
                            std::size_t span_right, std::size_t gutter) {
  const std::size_t column_width = kTerminalWidth - (gutter + 3);
  const std::size_t whitespace = leading_whitespace(line);
  const std::size_t ws_left = whitespace > 6 ? whitespace - 6 : 0;
  const std::size_t sp_left = span_left > 6 ? span_left - 6 : 0;
  const std::size_t sp_right = span_right + 6;
  const std::size_t label_right = span_right + 6;
  std::size_t left = ws_left > 20 ? ws_left - 16 : 0;
  std::size_t right = std::max(line_width, left);
  if (right - left > column_width) {
    if (label_right - ws_left <= column_width) {
      left = ws_left;
    } else if (label_right - sp_left <= column_width) {
      const std::size_t padding = (column_width - (label_right - sp_left)) / 2;
      left = sp_left > padding ? sp_left - padding : 0;
    } else if (sp_right - sp_left <= column_width) {
      const std::size_t padding = (column_width - (sp_right - sp_left)) / 5 * 2;
      left = sp_left > padding ? sp_left - padding : 0;
    } else {
      left = sp_left;
    }
    right = sp_right - sp_left > column_width && sp_right - sp_left <= kWidestRange
                ? sp_right
                : left + std::max(column_width, std::min(sp_right - sp_left, kWidestRange));
  }
  Window shown;
  shown.left = std::min(left, line_width);
  shown.right = line_width - std::min(left, line_width) <= column_width
                    ? line_width
                    : std::min(line_width, right);
  shown.cut_left = left > 0;
  shown.cut_right = shown.right < line_width;
  // A cut through a wide character starts after it (one through a tab
  // keeps the spaces after the cut).
  for (std::size_t i = 0, cell = 0; i < line.size() && cell < shown.left;) {
    const DisplayChar c = display_char(line, i);
    if (cell + c.width > shown.left && line[i] != '\t') shown.left = cell + c.width;
    cell += c.width;
    i += c.length;
  }
  return shown;
}

// The cells [window.left, window.right) of `line`, tabs as four spaces,
// `...` over the first and last three cells where the line was cut.
[[nodiscard]] std::string visible_text(std::string_view line, const Window& shown) {
  std::string text;
  std::size_t cell = 0;
  std::size_t i = 0;
  for (; i < line.size() && cell < shown.right;) {
    const DisplayChar c = display_char(line, i);
    if (cell >= shown.left) {
      if (line[i] == '\t') {
        text += "    ";
      } else {
        text.append(c.replaced ? c.shown : line.substr(i, c.length));
      }
    } else if (cell + c.width > shown.left) {
      text.append(cell + c.width - shown.left, ' ');  // the part of a tab after the cut
    }
    cell += c.width;
    i += c.length;
  }
  // A cut replaces whole characters: those covering the three cells.
  auto drop_cells = [](std::string_view part, std::size_t cells, bool from_end) {
    std::size_t dropped = 0;
    std::size_t width = 0;
    if (!from_end) {
      while (dropped < part.size() && width < cells) {
        const DisplayChar c = display_char(part, dropped);
        width += c.width;
        dropped += c.length;
      }
      return std::string(width > cells ? width - cells : 0, ' ') +
             std::string(part.substr(dropped));
    }
    std::size_t keep = part.size();
    while (keep > 0 && width < cells) {
      std::size_t start = keep - 1;
      while (start > 0 && (static_cast<unsigned char>(part[start]) & 0xC0) == 0x80) --start;
      width += display_char(part, start).width;
      keep = start;
    }
    return std::string(part.substr(0, keep));  // rustc pads no cut at the end
  };
  if (shown.cut_left) text = std::string(kCut) + drop_cells(text, kCut.size(), false);
  if (shown.cut_right) text = drop_cells(text, kCut.size(), true) + std::string(kCut);
  return text;
}

// The source line of `range.begin` and a caret line under the range (to
// the end of that line when the range goes on past it).
void snippet(std::ostream& out, const SourceFile& file, TextRange range, std::size_t gutter) {
  const std::size_t number = file.line_of(range.begin);
  const std::string_view line = file.line(number);
  const auto text_start = static_cast<std::size_t>(line.data() - file.text().data());
  const std::size_t from =
      std::clamp<std::size_t>(range.begin, text_start, text_start + line.size()) - text_start;
  std::size_t to = line.size();
  if (range.end <= text_start + line.size()) to = std::max(from, range.end - text_start);
  const std::size_t span_left = display_width(line.substr(0, from));
  const std::size_t span_width =
      std::max<std::size_t>(1, display_width(line.substr(from, to - from)));
  const std::size_t line_width = span_left + display_width(line.substr(from));
  const Window shown = window(line, line_width, span_left, span_left + span_width, gutter);

  const std::string label = std::to_string(number);
  const std::string pad(gutter, ' ');
  out << pad << " |\n"
      << std::string(gutter - label.size(), ' ') << label << " | " << visible_text(line, shown)
      << '\n';
  const std::size_t caret_start = span_left - std::min(span_left, shown.left);
  const std::size_t caret_end =
      std::min(span_left + span_width, std::max(shown.right, span_left + 1));
  out << pad << " | " << std::string(caret_start, ' ')
      << std::string(std::max<std::size_t>(1, caret_end - std::max(span_left, shown.left)), '^')
      << '\n';
}

[[nodiscard]] std::string location(const SourceFile& file, std::size_t offset) {
  const LineColumn at = file.line_column(offset);
  return kairon_text_host::lossy_utf8(file.name()) + ':' + std::to_string(at.line) + ':' +
         std::to_string(at.column);
}

// The last line a range touches (an empty range: the line it stands on).
[[nodiscard]] std::size_t last_line(const SourceFile& file, TextRange range) {
  return file.line_of(range.end > range.begin ? range.end - 1 : range.begin);
}

// rustc's test for a fix that only inserts: `original` is `replacement`
// with text put in at one place. The bytes before that place, and the text
// put in.
struct Insertion {
  std::size_t prefix = 0;
  std::string_view inserted;
};
[[nodiscard]] std::optional<Insertion> as_insertion(std::string_view original,
                                                    std::string_view replacement) {
  std::size_t prefix = 0;
  while (prefix < original.size() && prefix < replacement.size() &&
         original[prefix] == replacement[prefix])
    ++prefix;
  // Back to a character's start (where one text goes on with a
  // continuation byte, both do: the bytes before are the same).
  while (prefix > 0 && prefix < replacement.size() &&
         (static_cast<unsigned char>(replacement[prefix]) & 0xC0) == 0x80)
    --prefix;
  const std::string_view rest = original.substr(prefix);
  const std::string_view longer = replacement.substr(prefix);
  if (longer.size() < rest.size() || longer.substr(longer.size() - rest.size()) != rest)
    return std::nullopt;
  return Insertion{prefix, longer.substr(0, longer.size() - rest.size())};
}

// A whole line as a snippet shows it; one wider than `kWidestRange` cells
// cut around the cells [left, right) as a snippet's line is.
[[nodiscard]] std::string whole_line(std::string_view line, std::size_t left, std::size_t right,
                                     std::size_t gutter) {
  const std::size_t width = display_width(line);
  if (width <= kWidestRange) return visible_text(line, Window{0, width, false, false});
  return visible_text(line, window(line, width, left, right, gutter));
}

// A fix as rustc shows it: a change that only inserts text as the new line
// with `+` under what it adds; any other as the old lines (`-`) and the new
// (`+`).
void suggestion_lines(std::ostream& out, const SourceFile& file, const Suggestion& fix,
                      std::size_t gutter) {
  const std::string_view text = file.text();
  const TextRange range =
      text_range(std::min<std::size_t>(fix.range.begin, text.size()),
                 std::clamp<std::size_t>(fix.range.end, fix.range.begin, text.size()));
  const std::size_t first = file.line_of(range.begin);
  const std::size_t last = last_line(file, range);
  const std::string_view first_line = file.line(first);
  const std::string_view last_line_text = file.line(last);
  const auto first_start = static_cast<std::size_t>(first_line.data() - text.data());
  const auto last_start = static_cast<std::size_t>(last_line_text.data() - text.data());
  const std::size_t before_end =
      std::clamp<std::size_t>(range.begin, first_start, first_start + first_line.size());
  const std::size_t after_begin =
      std::clamp<std::size_t>(range.end, last_start, last_start + last_line_text.size());
  const std::string_view before = text.substr(first_start, before_end - first_start);
  const std::string_view after =
      text.substr(after_begin, last_start + last_line_text.size() - after_begin);
  // The line as the fix leaves it, made once at its size (it may be long).
  std::string changed;
  changed.reserve(before.size() + fix.replacement.size() + after.size());
  changed.append(before).append(fix.replacement).append(after);
  const std::string_view original = text.substr(range.begin, range.end - range.begin);

  const std::string pad(gutter, ' ');
  auto number = [&](std::size_t line) {
    const std::string label = std::to_string(line);
    return std::string(gutter - std::min(gutter, label.size()), ' ') + label;
  };
  const std::size_t left = display_width(before);
  const std::size_t right = left + std::max<std::size_t>(1, display_width(fix.replacement));
  out << pad << " |\n";
  const auto insertion = as_insertion(original, fix.replacement);
  if (insertion && !insertion->inserted.empty() && first == last &&
      fix.replacement.find('\n') == std::string::npos) {
    const std::size_t at = left + display_width(fix.replacement.substr(0, insertion->prefix));
    const std::size_t width = display_width(insertion->inserted);
    const std::size_t changed_width = display_width(changed);
    out << number(first) << " | " << whole_line(changed, at, at + width, gutter) << '\n';
    if (changed_width > kWidestRange) {
      // The line was cut: the plus signs go under the cut line's cells.
      const Window shown = window(changed, changed_width, at, at + width, gutter);
      const std::size_t from = at - std::min(at, shown.left);
      out << pad << " | " << std::string(from, ' ') << std::string(width, '+') << '\n';
    } else {
      out << pad << " | " << std::string(at, ' ') << std::string(width, '+') << '\n';
    }
    return;
  }
  for (std::size_t line = first; line <= last; ++line) {
    out << number(line) << " - " << whole_line(file.line(line), left, right, gutter) << '\n';
  }
  std::size_t line = first;
  for (std::size_t start = 0; start <= changed.size(); ++line) {
    std::size_t stop = changed.find('\n', start);
    if (stop == std::string::npos) stop = changed.size();
    std::string_view piece = std::string_view(changed).substr(start, stop - start);
    if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
    out << number(line) << " + " << whole_line(piece, left, right, gutter) << '\n';
    start = stop + 1;
  }
  out << pad << " |\n";
}

}  // namespace

void render_human(std::ostream& out, const SourceFile& file, const Diagnostic& diagnostic) {
  std::size_t widest = file.line_of(diagnostic.range.begin);
  for (const SubDiagnostic& child : diagnostic.children) {
    if (child.range) widest = std::max(widest, file.line_of(child.range->begin));
    if (child.suggestion) {
      const std::size_t lines = static_cast<std::size_t>(std::count(
          child.suggestion->replacement.begin(), child.suggestion->replacement.end(), '\n'));
      widest = std::max({widest, last_line(file, child.suggestion->range),
                         file.line_of(child.suggestion->range.begin) + lines});
    }
  }
  const std::size_t gutter = std::to_string(widest).size();
  const std::string pad(gutter, ' ');

  out << level_name(diagnostic.level) << ": " << diagnostic.message << '\n'
      << pad << "--> " << location(file, diagnostic.range.begin) << '\n';
  snippet(out, file, diagnostic.range, gutter);
  const bool from_macro = !diagnostic.macro_path.empty();
  if (!diagnostic.children.empty() || from_macro) out << pad << " |\n";
  for (const SubDiagnostic& child : diagnostic.children) {
    if (child.suggestion) continue;  // after the others, as rustc orders them
    if (!child.range) {
      out << pad << " = " << level_name(child.level) << ": " << child.message << '\n';
      continue;
    }
    out << level_name(child.level) << ": " << child.message << '\n'
        << pad << "--> " << location(file, child.range->begin) << '\n';
    snippet(out, file, *child.range, gutter);
  }
  if (from_macro) {
    // rustc's last note on an error that a macro's expansion reports.
    out << pad << " = note: this " << level_name(diagnostic.level) << " originates in the macro `"
        << diagnostic.macro_path
        << "` (in Nightly builds, run with -Z macro-backtrace for more info)\n";
  }
  for (const SubDiagnostic& child : diagnostic.children) {
    if (!child.suggestion) continue;
    out << level_name(child.level) << ": " << child.message << '\n';
    suggestion_lines(out, file, *child.suggestion, gutter);
  }
  out << '\n';
}

void render_short(std::ostream& out, const SourceFile& file, const Diagnostic& diagnostic) {
  out << location(file, diagnostic.range.begin) << ": " << level_name(diagnostic.level) << ": "
      << diagnostic.message << '\n';
}

namespace {

void json_string(std::ostream& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out << '"';
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const DisplayChar c = display_char(text, i);
    if (byte >= 0x80) {
      // JSON is UTF-8: bytes that are not stand for U+FFFD, as Rust's lossy
      // reading has them.
      const kairon_text_host::CodePoint point = kairon_text_host::decode_utf8(text, i);
      out << (point.length == 0 ? std::string_view("\xEF\xBF\xBD") : text.substr(i, c.length));
    } else if (byte == '"' || byte == '\\') {
      out << '\\' << text[i];
    } else if (byte == '\n') {
      out << "\\n";
    } else if (byte == '\t') {
      out << "\\t";
    } else if (byte == '\r') {
      out << "\\r";
    } else if (byte < 0x20 || byte == 0x7F) {
      out << "\\u00" << kHex[byte >> 4] << kHex[byte & 0xF];
    } else {
      out << text[i];
    }
    i += c.length;
  }
  out << '"';
}

// The lines of a span with their highlighted columns, as rustc's `text`;
// left empty for a span whose lines are too long to repeat.
constexpr std::size_t kMostSpanText = 1 << 16;

[[nodiscard]] std::string_view applicability_name(Applicability applicability) {
  switch (applicability) {
    case Applicability::MachineApplicable: return "MachineApplicable";
    case Applicability::MaybeIncorrect: return "MaybeIncorrect";
    case Applicability::HasPlaceholders: return "HasPlaceholders";
    case Applicability::Unspecified: return "Unspecified";
  }
  return "Unspecified";
}

void json_span(std::ostream& out, const SourceFile& file, TextRange range,
               const Suggestion* fix = nullptr) {
  const LineColumn start = file.line_column(range.begin);
  const LineColumn end = file.line_column(std::max(range.begin, range.end));
  out << "{\"file_name\":";
  json_string(out, file.name());
  out << ",\"byte_start\":" << range.begin << ",\"byte_end\":" << std::max(range.begin, range.end)
      << ",\"line_start\":" << start.line << ",\"line_end\":" << end.line
      << ",\"column_start\":" << start.column << ",\"column_end\":" << end.column
      << ",\"is_primary\":true,\"text\":[";
  std::size_t bytes = 0;
  for (std::size_t line = start.line; line <= end.line; ++line) bytes += file.line(line).size();
  if (bytes <= kMostSpanText) {
    for (std::size_t line = start.line; line <= end.line; ++line) {
      const std::string_view text = file.line(line);
      if (line != start.line) out << ',';
      out << "{\"text\":";
      json_string(out, text);
      out << ",\"highlight_start\":" << (line == start.line ? start.column : 1)
          << ",\"highlight_end\":" << (line == end.line ? end.column : char_count(text) + 1) << '}';
    }
  }
  out << "],\"label\":null,\"suggested_replacement\":";
  if (fix == nullptr) {
    out << "null,\"suggestion_applicability\":null";
  } else {
    json_string(out, fix->replacement);
    out << ",\"suggestion_applicability\":\"" << applicability_name(fix->applicability) << '"';
  }
  out << ",\"expansion\":null}";
}

}  // namespace

void render_json(std::ostream& out, const SourceFile& file, const Diagnostic& diagnostic,
                 MessageFormat rendered_format) {
  out << "{\"$message_type\":\"diagnostic\",\"message\":";
  json_string(out, diagnostic.message);
  out << ",\"code\":null,\"level\":\"" << level_name(diagnostic.level) << "\",\"spans\":[";
  json_span(out, file, diagnostic.range);
  out << "],\"children\":[";
  // The fixes last, as rustc lists its suggestions after the other children.
  bool first = true;
  for (const bool fixes : {false, true}) {
    for (const SubDiagnostic& child : diagnostic.children) {
      if (child.suggestion.has_value() != fixes) continue;
      if (!first) out << ',';
      first = false;
      out << "{\"message\":";
      json_string(out, child.message);
      out << ",\"code\":null,\"level\":\"" << level_name(child.level) << "\",\"spans\":[";
      if (child.suggestion) {
        json_span(out, file, child.suggestion->range, &*child.suggestion);
      } else if (child.range) {
        json_span(out, file, *child.range);
      }
      out << "],\"children\":[],\"rendered\":null}";
    }
  }
  std::ostringstream rendered;
  if (rendered_format == MessageFormat::Short) {
    render_short(rendered, file, diagnostic);
  } else {
    render_human(rendered, file, diagnostic);
  }
  out << "],\"rendered\":";
  json_string(out, rendered.str());
  out << "}\n";
}

void render_message(std::ostream& out, MessageFormat format, std::string_view message) {
  const std::string rendered = "kairon-expand: " + std::string(message) + '\n';
  if (format != MessageFormat::Json) {
    out << rendered;
    return;
  }
  out << "{\"$message_type\":\"diagnostic\",\"message\":";
  json_string(out, message);
  out << ",\"code\":null,\"level\":\"error\",\"spans\":[],\"children\":[],\"rendered\":";
  json_string(out, rendered);
  out << "}\n";
}

void render(std::ostream& out, MessageFormat format, const SourceFile& file,
            const Diagnostic& diagnostic) {
  switch (format) {
    case MessageFormat::Json: return render_json(out, file, diagnostic);
    case MessageFormat::Short: return render_short(out, file, diagnostic);
    case MessageFormat::Human: return render_human(out, file, diagnostic);
  }
}

}  // namespace kairon_expand
