//===- file_check.cpp - The invocations of one file, run ------------------===//
//
// Each invocation the scan hands on is lexed from the file's text as the
// compiler hands it to the macro and run; what the macro reports is read
// from its failure record, never from its message. A macro's internal
// error is reported as rustc reports a macro that panicked: nothing of it
// leaves the invocation.
//
//===----------------------------------------------------------------------===//
#include "file_check.hpp"

#include <sstream>
#include <vector>

#include "adt/internal_error.hpp"
#include "core_extra/host/token_trees.hpp"
#include "expansion.hpp"
#include "help.hpp"
#include "invocation_scanner.hpp"
#include "lex_error.hpp"
#include "scopes.hpp"

namespace kairon_expand {

using kairon_macros::Macro;
using kairon_text_host::SourceMap;
using kairon_text_host::TokenStream;

namespace {

// The error of a macro run on `input` (lexed from bytes `input_bytes` of
// `text`, its spans resolved by `map`; the invocation stands at `whole`)
// and, for one inside a format description, where in the literal it lies.
// The macro reads the input in place, which stays for the description's
// notes: a literal of many megabytes is not copied.
std::optional<Diagnostic> expanded_error(Macro which, const TokenStream& input,
                                         const SourceMap& map, std::string_view text,
                                         TextRange input_bytes, std::string_view macro_path,
                                         TextRange whole, std::optional<TextRange>& inside) {
  const auto expansion =
      run_macro(which, TokenStream::lent(input.bytes(), static_cast<std::uint32_t>(input.size())),
                map, kairon_text_host::OutputText::Unbuilt);
  if (!expansion) return unreadable_record_error(expansion.error(), whole);
  if (!expansion->is_error()) return std::nullopt;
  Diagnostic error{
      Level::Error, expansion->text, *expansion->error_bytes, {}, std::string(macro_path)};
  error.children = failure_notes(which, *expansion->failure, map, text, input_bytes, &inside);
  return error;
}

// The most bytes of diagnostics a first scan holds back; beyond them its
// diagnostics are dropped, and a second scan reports them as it goes.
constexpr std::size_t kMostHeldBack = std::size_t{1} << 20;

// One scan's invocations run and its diagnostics counted, each reported
// as it comes or, with `hold_back`, kept for `release()`.
class FileChecker final : public ScanReport {
 public:
  FileChecker(const SourceFile& file, const Scopes& scopes, const DiagnosticReport& report,
              CheckCounts& counted, bool hold_back, std::optional<TextRange> only)
      : file_(file),
        scopes_(scopes),
        report_(report),
        counted_(counted),
        hold_back_(hold_back),
        only_(only) {}

  void invocation(Macro which, std::string_view path, TextRange whole, TextRange input) override {
    if (only_ && (only_->begin < input.begin || only_->end > input.end)) return;
    // The file is to be scanned again.
    if (hold_back_ && (scopes_.changed_after_use() || held_back_bytes_ > kMostHeldBack)) return;
    ++counted_.invocations;
    try {
      if (std::optional<Diagnostic> error = expansion_error(which, path, whole, input)) {
        diagnostic(*error);
      }
    } catch (const kairon_macros::InternalError& failure) {
      internal_error(failure.message(), whole);
    } catch (const std::exception& failure) {
      internal_error(failure.what(), whole);
    }
  }

  void diagnostic(const Diagnostic& diagnostic) override {
    ++(diagnostic.level == Level::Warning ? counted_.warnings : counted_.errors);
    if (!hold_back_) return report_(diagnostic);
    if (held_back_bytes_ > kMostHeldBack) return;
    held_back_bytes_ += sizeof diagnostic + diagnostic.message.size();
    for (const SubDiagnostic& child : diagnostic.children) {
      held_back_bytes_ += sizeof child + child.message.size();
      for (const Suggestion& fix : child.suggestions) {
        held_back_bytes_ += sizeof fix + fix.replacement.size();
      }
    }
    if (held_back_bytes_ > kMostHeldBack) {
      held_back_.clear();
      held_back_.shrink_to_fit();
    } else {
      held_back_.push_back(diagnostic);
    }
  }

  // After the scan: reports what was held back and returns true, unless
  // the file must be scanned again on the finished scopes (or more was
  // held back than is kept).
  [[nodiscard]] bool release() {
    if (scopes_.changed_after_use() || held_back_bytes_ > kMostHeldBack) return false;
    for (const Diagnostic& diagnostic : held_back_) report_(diagnostic);
    return true;
  }

  // Where inside its literal the last format-description error lies.
  [[nodiscard]] std::optional<TextRange> inside() const { return inside_; }

 private:
  // The error of an invocation's expansion, if any. The input and what the
  // macro made of it are let go before the error is shown: rendering a
  // fix on a line of many megabytes needs that line again.
  std::optional<Diagnostic> expansion_error(Macro which, std::string_view path, TextRange whole,
                                            TextRange input) {
    const std::string_view text = file_.text();
    auto lexed = kairon_text_host::lex_macro_input(text, input.begin, input.end);
    if (!lexed) return lex_diagnostic(lexed.error());
    SourceMap& map = lexed->map;
    map.set_whole_input(whole);
    // The file's lines, found once for all its invocations.
    map.use_line_starts(line_starts_);
    return expanded_error(which, lexed->stream, map, text, input, path, whole, inside_);
  }

  void internal_error(std::string_view message, TextRange range) {
    diagnostic(Diagnostic{Level::Error, "proc macro panicked: " + std::string(message), range, {}});
  }

  const SourceFile& file_;
  const Scopes& scopes_;
  const DiagnosticReport& report_;
  CheckCounts& counted_;
  bool hold_back_;
  std::optional<TextRange> only_;
  std::vector<Diagnostic> held_back_;
  std::size_t held_back_bytes_ = 0;
  std::vector<std::uint32_t> line_starts_;
  std::optional<TextRange> inside_;
};

}  // namespace

FileChecked check_file(const SourceFile& file, const DiagnosticReport& report,
                       std::optional<TextRange> only) {
  // One scan, whose diagnostics are held back until its end; and a second
  // on the finished scopes when a name turned out to be declared below
  // where the first resolved it (or the first held back too much), which
  // reports as it goes.
  Scopes scopes;
  FileChecked checked;
  FileChecker first(file, scopes, report, checked.counted, true, only);
  scan_invocations(file, scopes, first);
  if (first.release()) {
    checked.inside = first.inside();
    return checked;
  }
  scopes.freeze();
  checked.counted = {};
  FileChecker second(file, scopes, report, checked.counted, false, only);
  scan_invocations(file, scopes, second);
  checked.inside = second.inside();
  return checked;
}

std::optional<InvocationError> invocation_error(const SourceFile& file, TextRange range) {
  std::optional<Diagnostic> error;
  const FileChecked checked = check_file(
      file,
      [&](const Diagnostic& diagnostic) {
        if (diagnostic.level == Level::Error && !error) error = diagnostic;
      },
      range);
  // None, or a lexing error.
  if (checked.counted.invocations == 0 || !error) return std::nullopt;
  return InvocationError{std::move(*error), checked.inside};
}

std::optional<InvocationError> description_literal_error(const SourceFile& file, TextRange range,
                                                         std::string_view macro_path) {
  auto lexed = kairon_text_host::lex_macro_input(file.text(), range.begin, range.end);
  if (!lexed || lexed->stream.size() != 1) return std::nullopt;
  const kairon_macros::Vec<kairon_macros::TokenTree> input_trees =
      kairon_macros::trees(lexed->stream);
  const auto* literal = input_trees[0].as_literal();
  if (literal == nullptr) return std::nullopt;
  lexed->map.set_whole_input(range);
  std::optional<InvocationError> agreed;
  std::string agreed_json;
  for (const bool second_version : {false, true}) {
    TokenStream input;
    if (second_version) {
      input.push_ident("version", kairon_macros::Span::mixed_site());
      input.push_punct('=', kairon_macros::Spacing::Alone);
      input.push_literal(
          kairon_macros::Literal::from_source("2", kairon_macros::Span::mixed_site()));
      input.push_punct(',', kairon_macros::Spacing::Alone);
    }
    input.push_literal(*literal);
    std::optional<TextRange> inside;
    std::optional<Diagnostic> error = expanded_error(Macro::FormatDescription, input, lexed->map,
                                                     file.text(), range, macro_path, range, inside);
    if (!error || !inside) return std::nullopt;
    // The same error, notes and help, wherever they were shown.
    std::ostringstream json;
    render_json(json, file, *error);
    if (agreed && json.str() != agreed_json) return std::nullopt;
    agreed_json = std::move(json).str();
    agreed = InvocationError{std::move(*error), inside};
  }
  return agreed;
}

}  // namespace kairon_expand
