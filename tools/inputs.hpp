//===- inputs.hpp - The files that check reads ------------------*- C++ -*-===//
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kairon_expand.hpp"

namespace kairon_expand {

// A file to read, or a directory that could not be walked (`problem`).
struct InputPath {
  std::string path;
  std::string problem;
};

// The command line's paths with every directory replaced by its `*.rs`
// files.
[[nodiscard]] std::vector<InputPath> input_paths(const std::vector<std::string>& arguments);

// A file's text, or why it was not read.
struct Read {
  std::optional<std::string> text;
  std::string problem;
};

// `path`'s text (`-`: standard input), refused when it is not a regular
// file or larger than `kMaxFileSize`.
[[nodiscard]] Read read_input(const std::string& path);

}  // namespace kairon_expand
