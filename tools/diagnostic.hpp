//===- diagnostic.hpp - A diagnostic as data, its renderers -----*- C++ -*-===//
//
// What the tool reports, as rustc_errors holds it: a level, a message, a
// range, notes and helps with the fixes they carry; and the three layouts
// rustc writes one in (diagnostic.cpp, diagnostic_json.cpp).
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "source_file.hpp"

namespace kairon_expand {

enum class Level : std::uint8_t { Error, Warning, Note, Help };
// The level as rustc names it: `error`, `warning`, `note`, `help`.
[[nodiscard]] std::string_view level_name(Level level);

// How sure a suggestion is, in rustc's words (`suggestion_applicability`),
// by Rust's convention: `MachineApplicable` only where the rewrite cannot
// change what was meant (a keyword in another case, spacing the grammar
// requires, a name one edit from the only word it can be), which `check
// --fix` applies; `MaybeIncorrect` for a guess (a value, a number, a word
// farther away), which is shown and applied only when asked.
enum class Applicability : std::uint8_t {
  MachineApplicable,
  MaybeIncorrect,
  HasPlaceholders,
  Unspecified,
};

// A fix: the source bytes `range` replaced by `replacement`, which is
// source text as it is written there (inside a string literal: escaped as
// that literal needs).
struct Suggestion {
  TextRange range;
  std::string replacement;
  Applicability applicability = Applicability::MaybeIncorrect;
};

// A note or help below a diagnostic, with a range of its own or none; a
// help may carry the fix it names, or several to choose from (`+5` or
// `-5`), as rustc's suggestions do.
struct SubDiagnostic {
  Level level = Level::Note;
  std::string message;
  std::optional<TextRange> range;
  std::vector<Suggestion> suggestions;
  // rustc shows this fix on the error's own line, after its carets
  // (`^^ help: MESSAGE: `FIX``), not below it.
  bool inline_fix = false;
};

struct Diagnostic {
  Level level = Level::Error;
  std::string message;
  TextRange range;
  std::vector<SubDiagnostic> children;
  // The path of the macro invocation the error comes from, as rustc names
  // it (`date`, `kairon_macros::date`, `::kairon_macros::date`): rustc
  // closes such an error with a note saying so. Empty for the tool's own.
  std::string macro_path{};
  // What rustc writes after the carets, if anything.
  std::string label{};
  // rustc's error code (`E0768`), if any.
  std::string code{};
};

enum class MessageFormat : std::uint8_t { Human, Short, Json };

// rustc's layout: `error: MESSAGE`, ` --> FILE:LINE:COLUMN`, the source
// line with carets under the range; then each note and help, as `= help:
// ...` when it has no range, else as a message of its own over its snippet;
// then, for an error of a macro, rustc's note that it originates there;
// then each help that carries fixes, over the line as each fix leaves it;
// then an empty line. Lines are laid out in display cells, long ones
// shortened around the range, as rustc does.
void render_human(std::ostream& out, const SourceFile& file, const Diagnostic& diagnostic);
// rustc's `--error-format=short`: `FILE:LINE:COLUMN: error: MESSAGE`, one
// line, no notes.
void render_short(std::ostream& out, const SourceFile& file, const Diagnostic& diagnostic);
// One line of rustc's JSON diagnostic format, a help's fixes as the spans
// of its child, each with its `suggested_replacement` and
// `suggestion_applicability`; its `rendered` text in the layout `rendered`
// names (rustc's `--json=diagnostic-short` asks for `Short`).
void render_json(std::ostream& out, const SourceFile& file, const Diagnostic& diagnostic,
                 MessageFormat rendered = MessageFormat::Human);
void render(std::ostream& out, MessageFormat format, const SourceFile& file,
            const Diagnostic& diagnostic);
// An error that concerns no source (a file that cannot be read), as
// `kairon-expand: MESSAGE` or as a JSON diagnostic without spans.
void render_message(std::ostream& out, MessageFormat format, std::string_view message);
// The same as a JSON diagnostic, its `rendered` text given.
void render_json_message(std::ostream& out, std::string_view message, std::string_view rendered);

}  // namespace kairon_expand
