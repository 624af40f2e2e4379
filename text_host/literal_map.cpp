//===- literal_map.cpp - Decoded bytes to their source text ---------------===//
//
// Each byte of a string literal's value traced back to the characters it
// was written with, through the core's map (string_literal/literal_map.hpp),
// the one `format_description!` uses on the compiler's side.
//
//===----------------------------------------------------------------------===//
#include "string_literal/literal_map.hpp"

#include <cstddef>

#include "core_extra/string_literal/literal_sources.hpp"
#include "text_host.hpp"

namespace kairon_text_host {

std::optional<std::vector<TextRange>> decoded_byte_sources(std::string_view literal_text) {
  const auto sources = kairon_macros::literal_map::byte_sources(literal_text);
  if (!sources) return std::nullopt;
  return std::vector<TextRange>(sources->begin(), sources->end());
}

}  // namespace kairon_text_host
