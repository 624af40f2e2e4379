//===- placed_error.cpp - rustc's errors on a literal, placed inside it ---===//
//
// On a stable compiler a format-description error is reported on the
// whole string literal. rustc writes it as one JSON line like
//
//   {"$message_type":"diagnostic","message":"invalid component","code":null,
//    "level":"error","spans":[{"file_name":"src/lib.rs","byte_start":149,
//    "byte_end":170,...,"is_primary":true,...,"expansion":{...}}],
//    "children":[],"rendered":"..."}
//
// Such a line is matched with an invocation exactly: the file it names is
// lexed as `check` lexes it, the one invocation of this crate's macros
// around those bytes is run, and only when `check` reports the same
// message on the same bytes, with a place inside the literal, is the line
// replaced, by `check`'s error with that place as its span. Where `check`
// sees no invocation there (a `macro_rules!` macro that hands the literal
// on to `format_description!`, or writes it in its body), and the compiler
// names `format_description!` as the macro, the literal is compiled alone,
// with each version argument, and placed only when both give that error
// at the same place. Every other line, and every line that does not match
// in every point, is left alone.
//
//===----------------------------------------------------------------------===//
#include <sstream>

#include "cargo_command.hpp"
#include "file_check.hpp"
#include "inputs.hpp"
#include "json_reader.hpp"
#include "unicode.hpp"

namespace kairon_expand {

namespace {

// What a line must hold to be looked at further; every error of a macro
// does, and almost no other line.
constexpr std::string_view kDiagnosticStart = R"({"$message_type":"diagnostic",)";
constexpr std::string_view kErrorLevel = R"("level":"error")";

// The one span of a macro's error on a literal: where, and what it says.
struct ReportedError {
  std::string file;
  TextRange range;
  std::string message;
  // The path of the macro whose expansion reported it, as the compiler
  // names it (`format_description!`, `kairon_macros::format_description!`).
  std::string macro;
};

// Whether the path names a macro `format_description`.
[[nodiscard]] bool names_description_macro(std::string_view name) {
  constexpr std::string_view kName = "format_description!";
  if (name.size() < kName.size() || name.substr(name.size() - kName.size()) != kName) return false;
  name.remove_suffix(kName.size());
  return name.empty() || (name.size() >= 2 && name.substr(name.size() - 2) == "::");
}

[[nodiscard]] bool is(std::optional<json::Value> value, json::Kind kind) {
  return value && value->kind == kind;
}

// The error a macro's `compile_error!` makes: an error without code, note
// or help, on one primary span that comes from a macro's expansion.
[[nodiscard]] std::optional<ReportedError> reported_error(std::string_view line) {
  const auto diagnostic = json::parse(line);
  if (!diagnostic) return std::nullopt;
  const auto level = json::member(*diagnostic, "level");
  const auto message = json::member(*diagnostic, "message");
  const auto children = json::member(*diagnostic, "children");
  const auto spans = json::member(*diagnostic, "spans");
  if (!level || json::string(*level) != "error" ||
      !is(json::member(*diagnostic, "code"), json::Kind::Null) || !message || !children || !spans) {
    return std::nullopt;
  }
  const auto child_list = json::elements(*children);
  const auto span_list = json::elements(*spans);
  if (!child_list || !child_list->empty() || !span_list || span_list->size() != 1) {
    return std::nullopt;
  }
  const json::Value span = span_list->front();
  const auto file = json::member(span, "file_name");
  const auto begin = json::member(span, "byte_start");
  const auto end = json::member(span, "byte_end");
  if (!is(json::member(span, "is_primary"), json::Kind::Bool) ||
      json::member(span, "is_primary")->text != "true" ||
      !is(json::member(span, "suggested_replacement"), json::Kind::Null) ||
      !is(json::member(span, "expansion"), json::Kind::Object) || !file || !begin || !end) {
    return std::nullopt;
  }
  auto file_name = json::string(*file);
  auto text = json::string(*message);
  const auto first = json::unsigned_number(*begin);
  const auto last = json::unsigned_number(*end);
  if (!file_name || !text || !first || !last || *first > *last) return std::nullopt;
  const auto macro = json::member(*json::member(span, "expansion"), "macro_decl_name");
  const auto macro_name = macro ? json::string(*macro) : std::nullopt;
  return ReportedError{std::move(*file_name), TextRange{*first, *last}, std::move(*text),
                       macro_name ? std::move(*macro_name) : std::string()};
}

}  // namespace

const SourceFile* CompilerMessages::source(const std::string& name) {
  auto found = files_.find(name);
  if (found == files_.end()) {
    std::optional<SourceFile> file;
    // Read as `check` reads a file: a regular file of text.
    if (Read read = read_input(name); read.text && kairon_text_host::is_utf8(*read.text)) {
      file.emplace(name, std::move(*read.text));
    }
    found = files_.emplace(name, std::move(file)).first;
  }
  return found->second ? &*found->second : nullptr;
}

std::optional<std::string> CompilerMessages::placed(std::string_view line) {
  if (line.substr(0, kDiagnosticStart.size()) != kDiagnosticStart ||
      line.find(kErrorLevel) == std::string_view::npos) {
    return std::nullopt;
  }
  const std::optional<ReportedError> reported = reported_error(line);
  if (!reported || reported->file == "-") return std::nullopt;
  const SourceFile* file = source(reported->file);
  if (file == nullptr || reported->range.end > file->text().size()) return std::nullopt;
  std::optional<InvocationError> found = invocation_error(*file, reported->range);
  // A literal that a `macro_rules!` macro hands on, or writes itself.
  if (!found && names_description_macro(reported->macro)) {
    const std::string_view path(reported->macro.data(), reported->macro.size() - 1);  // no `!`
    found = description_literal_error(*file, reported->range, path);
  }
  if (!found || !found->inside) return std::nullopt;
  Diagnostic* error = &found->diagnostic;
  if (error->message != reported->message || error->range.begin != reported->range.begin ||
      error->range.end != reported->range.end) {
    return std::nullopt;
  }
  error->range = *found->inside;
  // A note on those same characters would show them twice.
  for (SubDiagnostic& child : error->children) {
    if (child.level == Level::Note && child.range && child.range->begin == error->range.begin &&
        child.range->end == error->range.end) {
      child.range.reset();
    }
  }
  std::ostringstream out;
  render_json(out, *file, *error, rendered_);
  std::string placed = std::move(out).str();
  if (!placed.empty() && placed.back() == '\n') placed.pop_back();
  return placed;
}

}  // namespace kairon_expand
