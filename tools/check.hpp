//===- check.hpp - kairon-expand check --------------------------*- C++ -*-===//
//
// The `check` command: what it is asked, and its run over the files
// (check.cpp).
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "diagnostic.hpp"

namespace kairon_expand {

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

}  // namespace kairon_expand
