//===- vocabulary.cpp - The words of the format-description language ------===//
//
// Reads the description compiler's own table (`format_description/
// vocabulary.hpp`), whose queries take exact lower-case names: a name as
// written is folded first, as the compiler folds it when it compares.
//
//===----------------------------------------------------------------------===//
#include "vocabulary.hpp"

#include <string>

#include "adt/ascii.hpp"
#include "core_extra/format_description/vocabulary_queries.hpp"
#include "format_description/ast.hpp"

namespace kairon_expand::vocabulary {

namespace table = kairon_macros::format_description::vocabulary;

namespace {

[[nodiscard]] std::string folded(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) c = kairon_macros::ascii_lower(c);
  return lower;
}

}  // namespace

std::vector<std::string_view> component_names() {
  const auto names = table::component_names();
  return {names.begin(), names.end()};
}

std::vector<std::string_view> keys_of(std::string_view component) {
  std::vector<std::string_view> keys;
  for (const table::ModifierKey& key : table::modifier_keys(folded(component))) {
    keys.push_back(key.key);
  }
  return keys;
}

std::vector<std::string_view> values_of(std::string_view component, std::string_view key) {
  std::vector<std::string_view> values;
  for (const table::ValueWord& word : table::value_words(folded(component), folded(key))) {
    values.push_back(word.word);
  }
  return values;
}

std::vector<std::string_view> keywords() {
  namespace ast = kairon_macros::format_description::ast;
  return {ast::kOptional, ast::kFirst};
}

bool same_but_for_case(std::string_view written, std::string_view word) {
  return written != word && kairon_macros::eq_ignore_ascii_case(written, word);
}

}  // namespace kairon_expand::vocabulary
