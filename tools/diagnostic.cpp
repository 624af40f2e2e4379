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
// Source lines are drawn as rustc draws them (snippet.cpp); messages and
// file names are printed as rustc prints them (terminal_text.cpp). The
// same diagnostic as a line of rustc's JSON: diagnostic_json.cpp.
//
//===----------------------------------------------------------------------===//
#include "diagnostic.hpp"

#include <algorithm>
#include <ostream>
#include <sstream>

#include "display_width.hpp"
#include "snippet.hpp"
#include "source_file.hpp"
#include "terminal_text.hpp"
#include "unicode.hpp"

namespace kairon_expand {

std::string_view level_name(Level level) {
  switch (level) {
    case Level::Error: return "error";
    case Level::Warning: return "warning";
    case Level::Note: return "note";
    case Level::Help: return "help";
  }
  return "error";
}

namespace {

// `FILE:LINE:COLUMN` and what follows it in one write of rustc's, as its
// output filter lets it through.
[[nodiscard]] std::string location(const SourceFile& file, std::size_t offset,
                                   std::string_view after = {}) {
  const LineColumn at = file.line_column(offset);
  return terminal_safe(kairon_text_host::lossy_utf8(file.name()) + ':' + std::to_string(at.line) +
                       ':' + std::to_string(at.column) + std::string(after));
}

// A message as rustc lays it out after its label: normalized, each line
// after the first indented by `indent` spaces. A header's lines are split
// as Rust's `str::lines` splits (no last empty line), a note's without a
// label of its own as `str::split` does.
[[nodiscard]] std::string laid_out(std::string_view message, std::size_t indent,
                                   bool header = true) {
  const std::string text = normalized(message);
  std::string out;
  std::size_t start = 0;
  while (start < text.size() || (!header && start == text.size())) {
    std::size_t stop = text.find('\n', start);
    if (stop == std::string::npos) stop = text.size();
    if (start > 0) out.append(1, '\n').append(indent, ' ');
    out.append(text, start, stop - start);
    if (stop == text.size()) break;
    start = stop + 1;
  }
  return out;
}

// The label and message of a diagnostic's or a child's first line.
[[nodiscard]] std::string header(Level level, std::string_view message,
                                 std::string_view code = {}) {
  std::string label(level_name(level));
  if (!code.empty()) label.append(1, '[').append(code).append(1, ']');
  return label + ": " + laid_out(message, label.size() + 2);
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

// A whole line as a snippet shows it; one wider than a range is ever shown
// cut around the cells [left, right) as a snippet's line is.
[[nodiscard]] std::string whole_line(std::string_view line, std::size_t left, std::size_t right,
                                     std::size_t gutter) {
  return shown_line(line, left, right, gutter).text;
}

// A fix as rustc shows it, below the gutter line that opens the fixes of a
// help: a change that only inserts text as the new line with `+` under
// what it adds; any other as the old lines (`-`) and the new (`+`), closed
// by a gutter line.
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
  const auto insertion = as_insertion(original, fix.replacement);
  if (insertion && !insertion->inserted.empty() && first == last &&
      fix.replacement.find('\n') == std::string::npos) {
    const std::size_t at = left + display_width(fix.replacement.substr(0, insertion->prefix));
    const std::size_t width = display_width(insertion->inserted);
    const ShownLine shown = shown_line(changed, at, at + width, gutter);
    out << number(first) << " | " << shown.text << '\n';
    // The plus signs go under the cells of what is printed of the line.
    out << pad << " | " << std::string(at - std::min(at, shown.left), ' ')
        << std::string(width, '+') << '\n';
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
  // The gutter fits the last line of every range, as rustc's does.
  std::size_t widest = file.line_of(diagnostic.range.end);
  for (const SubDiagnostic& child : diagnostic.children) {
    if (child.range) widest = std::max(widest, file.line_of(child.range->end));
    for (const Suggestion& fix : child.suggestions) {
      const std::size_t lines = static_cast<std::size_t>(
          std::count(fix.replacement.begin(), fix.replacement.end(), '\n'));
      widest =
          std::max({widest, last_line(file, fix.range), file.line_of(fix.range.begin) + lines});
    }
  }
  const std::size_t gutter = std::to_string(widest).size();
  const std::string pad(gutter, ' ');

  // A fix shown inline is the label after the carets, as rustc shows it.
  std::string label = diagnostic.label;
  std::size_t children = 0;
  for (const SubDiagnostic& child : diagnostic.children) {
    if (child.inline_fix && !child.suggestions.empty()) {
      label = "help: " + child.message + ": `" + child.suggestions.front().replacement + '`';
    } else {
      ++children;
    }
  }
  out << header(diagnostic.level, diagnostic.message, diagnostic.code) << '\n'
      << pad << "--> " << location(file, diagnostic.range.begin) << '\n';
  draw_snippet(out, file, diagnostic.range, label, gutter);
  const bool from_macro = !diagnostic.macro_path.empty();
  if (children > 0 || from_macro) out << pad << " |\n";
  for (const SubDiagnostic& child : diagnostic.children) {
    if (!child.suggestions.empty()) continue;  // after the others, as rustc orders them
    if (!child.range) {
      // rustc indents a note's lines under a label of four letters.
      out << pad << " = " << level_name(child.level) << ": "
          << laid_out(child.message, gutter + 9, false) << '\n';
      continue;
    }
    out << header(child.level, child.message) << '\n'
        << pad << "--> " << location(file, child.range->begin) << '\n';
    draw_snippet(out, file, *child.range, {}, gutter);
  }
  if (from_macro) {
    // rustc's last note on an error that a macro's expansion reports.
    out << pad << " = note: this " << level_name(diagnostic.level) << " originates in the macro `"
        << diagnostic.macro_path
        << "` (in Nightly builds, run with -Z macro-backtrace for more info)\n";
  }
  for (const SubDiagnostic& child : diagnostic.children) {
    if (child.suggestions.empty() || child.inline_fix) continue;
    // rustc indents a fix's message as under the label `suggestion`.
    out << level_name(child.level) << ": " << laid_out(child.message, gutter + 15, false) << '\n'
        << pad << " |\n";
    for (const Suggestion& fix : child.suggestions) suggestion_lines(out, file, fix, gutter);
  }
  out << '\n';
}

void render_short(std::ostream& out, const SourceFile& file, const Diagnostic& diagnostic) {
  // The label after the message, as rustc's short form has it.
  out << location(file, diagnostic.range.begin, ": ")
      << header(diagnostic.level, diagnostic.message, diagnostic.code)
      << (diagnostic.label.empty() ? "" : ": ") << normalized(diagnostic.label) << '\n';
}

void render_message(std::ostream& out, MessageFormat format, std::string_view message) {
  const std::string rendered = "kairon-expand: " + laid_out(message, 15) + '\n';
  if (format == MessageFormat::Json) {
    render_json_message(out, message, rendered);
  } else {
    out << rendered;
  }
}

void render(std::ostream& out, MessageFormat format, const SourceFile& file,
            const Diagnostic& diagnostic) {
  // Made whole, then written at once (standard error is unbuffered).
  std::ostringstream text;
  switch (format) {
    case MessageFormat::Json: render_json(text, file, diagnostic); break;
    case MessageFormat::Short: render_short(text, file, diagnostic); break;
    case MessageFormat::Human: render_human(text, file, diagnostic); break;
  }
  out << text.str();
}

}  // namespace kairon_expand
