//===- fix.hpp - check --fix: a file's fixes, round after round -*- C++ -*-===//
#pragma once

#include <cstddef>
#include <string>

#include "adt/expected.hpp"
#include "check.hpp"
#include "diagnostic.hpp"
#include "inputs.hpp"

namespace kairon_expand {

// `check --fix` on the file `path`, read as `read` with the text `text`:
// every fix `which` takes applied, round after round, and the file written
// back (save.hpp) when anything changed, each change then a line on
// standard error; `text` becomes the file's text as it now is. The reason
// when the file is not written back (`text` is then as it was read).
[[nodiscard]] kairon_macros::Expected<void, std::string> fix_file(const std::string& path,
                                                                  const ReadFile& read,
                                                                  std::string& text,
                                                                  FixesApplied which);

// How many fixes of `diagnostic` `applied` leaves for being guesses.
[[nodiscard]] std::size_t guesses_left(const Diagnostic& diagnostic, FixesApplied applied);

}  // namespace kairon_expand
