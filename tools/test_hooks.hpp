//===- test_hooks.hpp - Where the tool's own tests step in ------*- C++ -*-===//
//
// Two moments of a run that no input can bring about, opened to the tool's
// tests (tests/kairon-expand) by environment variables meant for them
// alone:
//
//   KAIRON_EXPAND_TEST_RECORD=truncated|malformed
//       every failure record a macro writes is cut short after its spans,
//       or names a kind of failure that does not exist, before the tool
//       reads it;
//   KAIRON_EXPAND_TEST_BEFORE_SAVE=COMMAND
//       `check --fix` runs COMMAND with /bin/sh, the file's path as `$1`,
//       after it read a file and right before it writes the file back.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <string>
#include <string_view>

namespace kairon_expand::test_hooks {

// `output` with its failure record damaged into `damaged`, when the tests
// ask for it: true then.
[[nodiscard]] bool damage_record(std::string_view output, std::string& damaged);

// Runs the tests' command before `path` is written back, if they gave one.
void before_save(const std::string& path);

}  // namespace kairon_expand::test_hooks
