//===- lex_error.cpp - Text rustc's lexer refuses, as rustc reports it ----===//
//
// The lexer's error is rustc's: its message, bytes, code, label and notes;
// a help that names a fix carries it as rustc's does (for rustc, none of
// these fixes is sure: each is `MaybeIncorrect`). So are rustc's errors on
// a file that is not UTF-8 and on identifiers with emoji, which it lexes
// and refuses once the crate is expanded.
//
//===----------------------------------------------------------------------===//
#include "lex_error.hpp"

#include <algorithm>
#include <set>

#include "diagnostic.hpp"
#include "source_file.hpp"
#include "unicode.hpp"

namespace kairon_expand {

Diagnostic lex_diagnostic(const kairon_text_host::LexError& error) {
  Diagnostic diagnostic{
      Level::Error, error.message, text_range(error.offset, std::max(error.offset, error.end)), {}};
  diagnostic.label = error.label;
  diagnostic.code = error.code;
  for (const kairon_text_host::LexError::Note& note : error.notes) {
    SubDiagnostic child{note.help ? Level::Help : Level::Note, note.message, std::nullopt, {}};
    if (note.fixes) {
      child.suggestions.push_back(Suggestion{text_range(note.fix_begin, note.fix_end),
                                             note.replacement, Applicability::MaybeIncorrect});
    }
    diagnostic.children.push_back(std::move(child));
  }
  return diagnostic;
}

namespace {

// The word (a run of anything but white space) that ends last before byte
// `at` of `text`, and where it starts; empty when there is none.
struct Word {
  std::string_view text;
  std::size_t begin = 0;
};
[[nodiscard]] Word word_before(std::string_view text, std::size_t at) {
  const std::string_view before = text.substr(0, at);
  const std::size_t end = before.find_last_not_of(" \t\n\r");
  if (end == std::string_view::npos) return {};
  std::size_t start = before.find_last_of(" \t\n\r", end);
  start = start == std::string_view::npos ? 0 : start + 1;
  return {before.substr(start, end + 1 - start), start};
}

// rustc's error on Ferris (🦀) at `range` of `text`: named as a value, a
// type or a constant, as the word before asks for.
[[nodiscard]] Diagnostic ferris_error(std::string_view text, TextRange range) {
  const Word word = word_before(text, range.begin);
  const std::string_view previous = word.text.empty() ? "" : word_before(text, word.begin).text;
  std::string_view fix = "ferris";
  if (word.text == "struct" || word.text == "trait" || word.text == "mod" || word.text == "union" ||
      word.text == "type" || word.text == "enum") {
    fix = "Ferris";
  } else if (word.text == "const" || word.text == "static" ||
             (word.text == "mut" && previous == "static")) {
    fix = "FERRIS";
  }
  Diagnostic ferris{Level::Error, "Ferris cannot be used as an identifier", range, {}};
  SubDiagnostic help{Level::Help,
                     "try using their name instead",
                     std::nullopt,
                     {Suggestion{range, std::string(fix), Applicability::MaybeIncorrect}}};
  help.inline_fix = true;
  ferris.children.push_back(std::move(help));
  return ferris;
}

// rustc's label on the first byte of `text` that is not UTF-8, at
// `invalid`: the bytes of the broken sequence, or where the text ends
// inside one.
[[nodiscard]] std::string not_utf8_label(std::string_view text, std::size_t invalid) {
  const std::size_t length = kairon_text_host::lossy_length(text, invalid);
  const auto lead = static_cast<unsigned char>(text[invalid]);
  const std::size_t wanted = lead >= 0xF5   ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC2 ? 2
                                            : 1;
  if (invalid + length == text.size() && length < wanted) {
    return "invalid utf-8 at byte `" + std::to_string(invalid) + "`";
  }
  if (length == 1) return "byte `" + std::to_string(lead) + "` is not valid utf-8";
  std::string bytes;
  for (std::size_t i = 0; i < length; ++i) {
    bytes += (i > 0 ? ", " : "") + std::to_string(static_cast<unsigned char>(text[invalid + i]));
  }
  return "bytes `[" + bytes + "]` are not valid utf-8";
}

struct ErrorCode {
  std::string_view code;
  std::string_view explanation;
};

#include "codes/lex_codes.inc"

}  // namespace

std::vector<Diagnostic> emoji_identifier_errors(std::string_view text,
                                                const std::vector<TextRange>& identifiers) {
  std::vector<Diagnostic> errors;
  std::set<std::string_view> reported;
  for (const TextRange range : identifiers) {
    const std::string_view name = text.substr(range.begin, range.end - range.begin);
    if (!reported.insert(name).second) continue;
    if (name == "\U0001F980") {
      errors.push_back(ferris_error(text, range));
    } else {
      errors.push_back(Diagnostic{Level::Error,
                                  "identifiers cannot contain emoji: `" + std::string(name) + "`",
                                  range,
                                  {}});
    }
  }
  return errors;
}

Diagnostic not_utf8_error(std::string_view name, std::string_view text, std::size_t invalid) {
  Diagnostic error{Level::Error,
                   "couldn't read `" + kairon_text_host::lossy_utf8(name) +
                       "`: stream did not contain valid UTF-8",
                   text_range(invalid, invalid),
                   {}};
  error.label = not_utf8_label(text, invalid);
  return error;
}

std::optional<std::string_view> code_explanation(std::string_view code) {
  for (const ErrorCode& each : kLexCodes) {
    if (each.code == code) return each.explanation;
  }
  return std::nullopt;
}

}  // namespace kairon_expand
