//===- cargo_command.hpp - kairon-expand cargo ------------------*- C++ -*-===//
//
// `kairon-expand cargo check ...` runs the cargo command with kairon-expand
// as the compiler's wrapper (`RUSTC_WRAPPER`), so that cargo prints
// everything as it always does, in every message format, while each
// format-description error that rustc reports on a whole string literal
// reaches cargo placed inside the literal, as `check` places it.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagnostic.hpp"
#include "source_file.hpp"

namespace kairon_expand {

// Set by the command for the compiler runs it wraps: the wrapper that was
// set before it (`RUSTC_WRAPPER`), run in turn, or empty.
inline constexpr const char* kWrappedVariable = "KAIRON_EXPAND_RUSTC_WRAPPER";

// `kairon-expand cargo ARGS...`, `self` the tool's own path as it was
// started: runs `cargo ARGS...` in its place; returns only when it cannot.
[[nodiscard]] int cargo_command(const std::vector<std::string>& args, const char* self);

// Whether the tool was started by cargo as the compiler's wrapper: the
// command's variable is set and `args` (after the program) is a compiler's
// command line, not one of the tool's.
[[nodiscard]] bool started_as_wrapper(const std::vector<std::string>& args);

// As the wrapper: runs the compiler command `args` (the wrapper set before,
// if any, in front), its standard error passed on line by line through
// `CompilerMessages`; its exit status.
[[nodiscard]] int rustc_wrapper(const std::vector<std::string>& args);

// The lines of rustc's JSON diagnostics (`--error-format=json`) as the
// command passes them on.
class CompilerMessages {
 public:
  // `rendered`: the layout of the `rendered` text rustc was asked for.
  explicit CompilerMessages(MessageFormat rendered) : rendered_(rendered) {}

  // For a line (without its line break) that is one of this crate's
  // format-description errors on a whole string literal, and only when
  // `check` gives the same error (the same message on the same bytes of
  // the same file): that error placed inside the literal, with `check`'s
  // notes, help and fixes, as one line of rustc's JSON. Nothing for every
  // other line, which is passed on as it is.
  [[nodiscard]] std::optional<std::string> placed(std::string_view line);

 private:
  // A source file as read the first time a message named it; nothing when
  // it could not be read as `check` reads one.
  [[nodiscard]] const SourceFile* source(const std::string& name);

  MessageFormat rendered_;
  std::map<std::string, std::optional<SourceFile>, std::less<>> files_;
};

}  // namespace kairon_expand
