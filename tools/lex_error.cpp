//===- lex_error.cpp - Text that does not lex, as rustc reports it --------===//
//
// The lexer's error is rustc's: its message, bytes, code, label and notes;
// a help that names a fix carries it as rustc's does (for rustc, none of
// these fixes is sure: each is `MaybeIncorrect`).
//
//===----------------------------------------------------------------------===//
#include <algorithm>

#include "kairon_expand.hpp"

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

struct ErrorCode {
  std::string_view code;
  std::string_view explanation;
};

#include "codes/lex_codes.inc"

}  // namespace

std::optional<std::string_view> code_explanation(std::string_view code) {
  for (const ErrorCode& each : kLexCodes) {
    if (each.code == code) return each.explanation;
  }
  return std::nullopt;
}

}  // namespace kairon_expand
