//===- file_check.hpp - The invocations of one file, run --------*- C++ -*-===//
//
// `check` on one file: every invocation the scan finds (invocation_scanner.hpp)
// is run, and each compile error reported on its source. The scan resolves
// each invocation's path as it meets it; where a name turns out to be
// declared below a place that looked for it, the file is scanned again on
// the finished scopes (scopes.hpp). The first scan holds its diagnostics
// back until it knows, so that each is reported once.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>

#include "diagnostic.hpp"
#include "source_file.hpp"

namespace kairon_expand {

// What the check of a file counted.
struct CheckCounts {
  std::size_t invocations = 0;
  std::size_t errors = 0;
  std::size_t warnings = 0;
};

// What `check_file` counted, and where inside its literal the last
// format-description error lies.
struct FileChecked {
  CheckCounts counted;
  std::optional<TextRange> inside;
};

// Checks `file`, each diagnostic to `report` in the file's order; with
// `only`, runs just the invocation whose input holds those bytes.
using DiagnosticReport = std::function<void(const Diagnostic&)>;
[[nodiscard]] FileChecked check_file(const SourceFile& file, const DiagnosticReport& report,
                                     std::optional<TextRange> only = std::nullopt);

// The error `check` reports for the invocation of this crate's macros in
// `file` whose input holds the bytes `range`, and for an error inside a
// format description (which the compiler reports on the whole string
// literal) the characters of the literal it concerns; nothing when `check`
// sees no such invocation or it expands. Only that invocation is run.
struct InvocationError {
  Diagnostic diagnostic;
  std::optional<TextRange> inside;
};
[[nodiscard]] std::optional<InvocationError> invocation_error(const SourceFile& file,
                                                              TextRange range);
// The same for a string literal of `file` at `range` that is the input of
// a `format_description!` which `check` does not see (one that a
// `macro_rules!` macro writes or hands its argument to), invoked by the
// path `macro_path`: the error, the same with either version argument
// before the literal; nothing when there is none or the two differ.
[[nodiscard]] std::optional<InvocationError> description_literal_error(const SourceFile& file,
                                                                       TextRange range,
                                                                       std::string_view macro_path);

}  // namespace kairon_expand
