//===- kairon_expand.hpp - The pieces of kairon-expand ----------*- C++ -*-===//
//
// The command-line tool: its commands (`expand`, `check`, `tokens`), the
// diagnostics they report and the renderers that show a diagnostic the way
// rustc does, as text with the source line and carets or as one line of
// rustc's JSON.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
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

// The diagnostic rustc gives for text that does not lex.
[[nodiscard]] Diagnostic lex_diagnostic(const kairon_text_host::LexError& error);
// rustc's errors on the identifiers with emoji at `identifiers` of `text`,
// in the file's order: one for each identifier, where it first stands.
[[nodiscard]] std::vector<Diagnostic> emoji_identifier_errors(
    std::string_view text, const std::vector<TextRange>& identifiers);
// rustc's refusal of the file `name`, whose `text` is not UTF-8 from byte
// `invalid` on.
[[nodiscard]] Diagnostic not_utf8_error(std::string_view name, std::string_view text,
                                        std::size_t invalid);
// What rustc's JSON says of an error code the tool gives.
[[nodiscard]] std::optional<std::string_view> code_explanation(std::string_view code);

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

// Where a format-description failure lies inside its string literal.
struct DescriptionRange {
  TextRange source;
  // The literal's source text, quotes and prefix included (what a fix
  // inside it must be written as), in the source the range was made from.
  std::string_view literal;
  // The byte range of the decoded description, both ends included, and
  // the bytes themselves.
  std::uint32_t first_byte = 0;
  std::uint32_t last_byte = 0;
  std::string bytes;
  // Where the source writes the name of the component the error lies in,
  // when the failure names one.
  std::optional<TextRange> component;
};

// The range inside the literal of a failed `format_description!`, from the
// failure's own account; nothing when the failure is not inside the
// description. `map` resolves the input's spans to bytes of `source`, the
// text it was lexed from.
[[nodiscard]] std::optional<DescriptionRange> description_error_range(
    const kairon_text_host::Failure& failure, const kairon_text_host::SourceMap& map,
    std::string_view source);

// What a diagnostic adds below a description failure: a note with the
// bytes it concerns (a long run of them cut short) on their range in the
// source, then the tool's own help chosen by the failure's kind: the
// nearest accepted words, the accepted values of a key, the case of a
// keyword.
[[nodiscard]] std::vector<SubDiagnostic> description_notes(const kairon_text_host::Failure& failure,
                                                           const DescriptionRange& range);

// What a diagnostic adds below a value macro's failure (`date!`, `time!`,
// `offset!`, `datetime!`): help on the pitfalls the reference names (a
// missing sign, a `W` or a period glued to its number, a `T` between date
// and time, a keyword in another case) and notes on a range (the length of
// the month, the days and weeks of the year), each chosen by the failure's
// kind and spans and by the tokens of the input, bytes `input` of `source`.
[[nodiscard]] std::vector<SubDiagnostic> value_help(kairon_macros::Macro which,
                                                    const kairon_text_host::Failure& failure,
                                                    const kairon_text_host::SourceMap& map,
                                                    std::string_view source, TextRange input);

// Everything the tool adds below a macro's failure: the description's notes
// and help, or the value macro's. For a failure inside a format
// description, `inside` (when given) is set to where in the literal it lies.
[[nodiscard]] std::vector<SubDiagnostic> failure_notes(kairon_macros::Macro which,
                                                       const kairon_text_host::Failure& failure,
                                                       const kairon_text_host::SourceMap& map,
                                                       std::string_view source, TextRange input,
                                                       std::optional<TextRange>* inside = nullptr);

// `which` run on `input` and its output read, as every command runs a
// macro: a failure record that cannot be read is the tool's internal error
// on that invocation, shown by `unreadable_record_error`.
[[nodiscard]] kairon_macros::Expected<kairon_text_host::Expansion,
                                      kairon_text_host::UnreadableRecord>
run_macro(kairon_macros::Macro which, kairon_text_host::TokenStream input,
          const kairon_text_host::SourceMap& map, kairon_text_host::OutputText text);
[[nodiscard]] Diagnostic unreadable_record_error(const kairon_text_host::UnreadableRecord& record,
                                                 TextRange invocation);

// The macro of that name (`date`, ..., `format_description`).
[[nodiscard]] std::optional<kairon_macros::Macro> macro_named(std::string_view name);

// `text` as it is written inside the string literal `literal` (`"..."`,
// `r#"..."#`, `b"..."`, `c"..."`): escaped where a cooked literal needs it;
// nothing where the literal cannot hold it (a raw string's closing quote,
// a byte string's non-ASCII).
[[nodiscard]] std::optional<std::string> literal_source_text(std::string_view literal,
                                                             std::string_view text);

// Which fixes are applied: the `MachineApplicable` ones, or the
// `MaybeIncorrect` ones too. A help that offers several fixes to choose
// from is never applied.
enum class FixesApplied : std::uint8_t { MachineApplicable, MaybeIncorrect };

// The files that `check` reads: every path given, a directory's `*.rs`
// files, `-` for standard input (reported as `stdin_name`).
struct CheckOptions {
  std::vector<std::string> paths;
  MessageFormat format = MessageFormat::Human;
  std::string stdin_name = "<stdin>";
  // The fixes of the files' diagnostics applied in place, if any (see
  // fix.cpp).
  std::optional<FixesApplied> fix;
};

// `kairon-expand check`: the exit status.
[[nodiscard]] int check(const CheckOptions& options);

// The largest file `check` reads, in bytes.
inline constexpr std::size_t kMaxFileSize = std::size_t{1} << 30;
static_assert(kMaxFileSize <= UINT32_MAX, "a byte offset of a file read is a TextRange's");

}  // namespace kairon_expand
