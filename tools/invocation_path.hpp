//===- invocation_path.hpp - The path before an invocation's `!` -*- C++ -*-===//
#pragma once

#include <cstddef>
#include <string>

#include "scan_frame.hpp"
#include "scopes.hpp"

namespace kairon_expand {

// The path before the `!` of an invocation named `name` (lexed by `lexer`)
// in `outer`, into `path`: `a::b::name`, `::a::name`, read back over the
// tokens the frame keeps, or again from the text where it is longer;
// where it starts goes to `begin`. False when it is longer than any path
// a crate declares.
[[nodiscard]] bool path_before(const ScanFrame& outer, const kairon_text_host::Lexer& lexer,
                               const kairon_text_host::Token& name, Path& path, std::size_t& begin);

// The path as rustc names the macro in its notes: `::a::b`, `date`.
[[nodiscard]] std::string rustc_path(const Path& path);

}  // namespace kairon_expand
