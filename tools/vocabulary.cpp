//===- vocabulary.cpp - The words of the format-description language ------===//
//
// Reads the compiler's component and modifier tables through
// `format_item::vocabulary()`.
//
//===----------------------------------------------------------------------===//
#include "vocabulary.hpp"

#include "format_description/format_item.hpp"

namespace kairon_expand::vocabulary {

namespace fi = kairon_macros::format_description::format_item;

namespace {

[[nodiscard]] bool same_word(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

[[nodiscard]] const std::vector<fi::ComponentWords>& table() {
  static const std::vector<fi::ComponentWords> words = fi::vocabulary();
  return words;
}

[[nodiscard]] const fi::ComponentWords* component(std::string_view name) {
  for (const fi::ComponentWords& words : table()) {
    if (same_word(words.name, name)) return &words;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string_view> component_names() {
  std::vector<std::string_view> names;
  for (const fi::ComponentWords& words : table()) names.push_back(words.name);
  return names;
}

std::vector<std::string_view> keys_of(std::string_view name) {
  std::vector<std::string_view> keys;
  if (const fi::ComponentWords* words = component(name)) {
    for (const fi::ModifierWords& key : words->keys) keys.push_back(key.key);
  }
  return keys;
}

std::vector<std::string_view> values_of(std::string_view name, std::string_view key) {
  if (const fi::ComponentWords* words = component(name)) {
    for (const fi::ModifierWords& modifier : words->keys) {
      if (same_word(modifier.key, key)) return modifier.values;
    }
  }
  return {};
}

}  // namespace kairon_expand::vocabulary
