//===- format_description/vocabulary_queries.cpp - Table lookups ----------===//
#include "core_extra/format_description/vocabulary_queries.hpp"

namespace kairon_macros::format_description::vocabulary {

// Looks up names in kComponents by linear scan, matching them exactly. value_words calls
// modifier_keys, which calls find_component, so an unknown component gives a null row, then no
// keys, then no words. find_component returns a pointer into the table itself.
std::array<std::string_view, kComponentCount> component_names() noexcept {
  std::array<std::string_view, kComponentCount> names;
  for (std::size_t i = 0; i < kComponentCount; ++i) names[i] = kComponents[i].name;
  return names;
}

const ComponentRow* find_component(std::string_view name) noexcept {
  for (const ComponentRow& row : kComponents) {
    if (std::string_view(row.name) == name) return &row;
  }
  return nullptr;
}

std::span<const ModifierKey> modifier_keys(std::string_view component) noexcept {
  const ComponentRow* row = find_component(component);
  if (row == nullptr) return {};
  return {row->keys().begin(), row->keys().size()};
}

std::span<const ValueWord> value_words(std::string_view component, std::string_view key) noexcept {
  for (const ModifierKey& each : modifier_keys(component)) {
    if (std::string_view(each.key) != key) continue;
    // A count key leaves before its values are read; its empty result looks the same as that of an
    // unknown key.
    if (each.is_count()) return {};
    return {each.values->words.begin(), each.values->words.size()};
  }
  return {};
}

}  // namespace kairon_macros::format_description::vocabulary
