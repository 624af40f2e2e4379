//===- lex_error.hpp - Text rustc refuses before expanding ------*- C++ -*-===//
//
// rustc's errors on text that does not lex, on identifiers with emoji and
// on a file that is not UTF-8, as diagnostics (lex_error.cpp).
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "diagnostic.hpp"
#include "text_host.hpp"

namespace kairon_expand {

// The diagnostic rustc gives for text that does not lex.
[[nodiscard]] Diagnostic lex_diagnostic(const kairon_text_host::LexError& error);
// rustc's errors on the identifiers with emoji at `identifiers` of `text`,
// in the file's order: one for each identifier, where it first stands.
[[nodiscard]] std::vector<Diagnostic> emoji_identifier_errors(
    std::string_view text, const std::vector<TextRange>& identifiers);
// rustc's refusal of the file `name`, whose `text` is not UTF-8 from byte
// `invalid` on.
[[nodiscard]] Diagnostic not_utf8_error(std::string_view name, std::string_view text,
                                        std::size_t invalid);
// What rustc's JSON says of an error code the tool gives.
[[nodiscard]] std::optional<std::string_view> code_explanation(std::string_view code);

}  // namespace kairon_expand
