//===- vocabulary.cpp - The words of the format-description language ------===//
//
// Reads the description compiler's own table (`format_description/
// vocabulary.hpp`) by row, as the failure names its rows.
//
//===----------------------------------------------------------------------===//
#include "vocabulary.hpp"

#include "adt/ascii.hpp"
#include "core_extra/format_description/vocabulary_queries.hpp"
#include "format_description/ast.hpp"

namespace kairon_expand::vocabulary {

namespace table = kairon_macros::format_description::vocabulary;

std::vector<std::string_view> component_names() {
  // Held in a local so that begin and end come from one and the same range.
  const auto names = table::component_names();
  return {names.begin(), names.end()};
}

std::vector<std::string_view> keys_of(std::uint8_t row) {
  std::vector<std::string_view> keys;
  // The row is used directly as an index, so the caller must pass one that exists in kComponents.
  for (const table::ModifierKey& key : table::kComponents[row].keys()) keys.push_back(key.key);
  return keys;
}

std::vector<std::string_view> values_of(std::uint8_t row, std::uint8_t key) {
  std::vector<std::string_view> values;
  // The key is a position in this component's own list, in the order keys_of returns it:
  // values_of(r, 1) belongs to keys_of(r)[1].
  const table::ModifierKey& modifier = table::kComponents[row].keys()[key];
  // Must come before the loop, which dereferences modifier.values.
  if (modifier.is_count()) return values;
  for (const table::ValueWord& word : modifier.values->words) values.push_back(word.word);
  return values;
}

std::vector<std::string_view> keywords() {
  namespace ast = kairon_macros::format_description::ast;
  // Listed by hand, so a keyword added to the language must be added here too.
  return {ast::kOptional, ast::kFirst};
}

bool same_but_for_case(std::string_view written, std::string_view word) {
  // The first test rules out an exact match: "First" against "first" gives true, "first" against
  // "first" false.
  return written != word && kairon_macros::eq_ignore_ascii_case(written, word);
}

}  // namespace kairon_expand::vocabulary
