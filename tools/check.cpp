//===- check.cpp - kairon-expand check: the macros of Rust sources --------===//
//
// The driver: each input file read (inputs.hpp), refused as rustc refuses
// it when it is not UTF-8, fixed first with `--fix` (fix.hpp), then
// checked (file_check.hpp), its diagnostics rendered as they come; then
// one line of totals.
//
// Exit status: 0 when every invocation expands, 1 when any fails (or a
// file does not lex), 2 when a file cannot be read (or, with --fix, is not
// written back).
//
//===----------------------------------------------------------------------===//
#include "check.hpp"

#include <iostream>

#include "diagnostic.hpp"
#include "file_check.hpp"
#include "fix.hpp"
#include "inputs.hpp"
#include "lex_error.hpp"
#include "source_file.hpp"
#include "unicode.hpp"

namespace kairon_expand {

namespace {

struct Totals {
  std::size_t files = 0;
  std::size_t unread = 0;
  std::size_t unwritten = 0;
  CheckCounts counted;
  // Fixes that `--fix` left for being guesses.
  std::size_t guesses_left = 0;
};

[[nodiscard]] std::string plural(std::size_t count, std::string_view word) {
  return std::to_string(count) + ' ' + std::string(word) + (count == 1 ? "" : "s");
}

// The closing line, on standard error.
void report_totals(const Totals& totals) {
  std::cerr << "kairon-expand: " << plural(totals.counted.invocations, "invocation")
            << " checked in " << plural(totals.files, "file") << ", "
            << plural(totals.counted.errors, "error");
  if (totals.counted.warnings > 0) std::cerr << ", " << plural(totals.counted.warnings, "warning");
  if (totals.unread > 0) std::cerr << "; " << plural(totals.unread, "file") << " not read";
  if (totals.unwritten > 0) {
    std::cerr << "; " << plural(totals.unwritten, "file") << " not written";
  }
  if (totals.guesses_left > 0) {
    const bool one = totals.guesses_left == 1;
    std::cerr << "; " << totals.guesses_left << (one ? " fix" : " fixes")
              << " not applied, which may change what was meant (--fix-maybe-incorrect applies "
              << (one ? "it)" : "them)");
  }
  std::cerr << '\n';
}

}  // namespace

int check(const CheckOptions& options) {
  Totals totals;
  std::ostream& out = options.format == MessageFormat::Json ? std::cout : std::cerr;
  InputPaths inputs(options.paths);
  while (const std::optional<InputPath> next = inputs.next()) {
    const InputPath& input = *next;
    const bool from_stdin = input.path == "-";
    const std::string name = from_stdin ? options.stdin_name : input.path;
    const bool fixing = options.fix && !from_stdin;
    Read read = input.problem.empty() ? read_input(input.path, fixing)
                                      : Read{std::nullopt, input.problem, std::nullopt};
    if (!read.text) {
      render_message(out, options.format,
                     "cannot read " + kairon_text_host::lossy_utf8(name) + ": " + read.problem);
      ++totals.unread;
      continue;
    }
    if (std::size_t invalid = 0; !kairon_text_host::is_utf8(*read.text, &invalid)) {
      // Refused as rustc refuses it, at the first byte that is not UTF-8.
      ++totals.unread;
      const SourceFile file(name, std::move(*read.text));
      render(out, options.format, file, not_utf8_error(name, file.text(), invalid));
      continue;
    }
    ++totals.files;
    std::string text = std::move(*read.text);
    if (fixing) {
      if (auto fixed = fix_file(input.path, *read.file, text, *options.fix); !fixed) {
        std::cerr << "kairon-expand: " << fixed.error() << '\n';
        ++totals.unwritten;
      }
    }
    const SourceFile file(name, std::move(text));
    const CheckCounts counted = check_file(file, [&](const Diagnostic& diagnostic) {
                                  render(out, options.format, file, diagnostic);
                                  if (options.fix)
                                    totals.guesses_left += guesses_left(diagnostic, *options.fix);
                                }).counted;
    totals.counted.invocations += counted.invocations;
    totals.counted.errors += counted.errors;
    totals.counted.warnings += counted.warnings;
  }
  report_totals(totals);
  if (totals.unread > 0 || totals.unwritten > 0) return 2;
  return totals.counted.errors > 0 ? 1 : 0;
}

}  // namespace kairon_expand
