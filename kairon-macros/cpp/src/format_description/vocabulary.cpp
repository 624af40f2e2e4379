//===- format_description/vocabulary.cpp - Components as data -------------===//
#include "format_description/vocabulary.hpp"

namespace kairon_macros::format_description::vocabulary {

// Entry i is the name of row i, so the result keeps the table's order.
std::array<std::string_view, kComponentCount> component_names() noexcept {
  std::array<std::string_view, kComponentCount> names;
  for (std::size_t i = 0; i < kComponentCount; ++i) names[i] = kComponents[i].name;
  return names;
}

// Names match exactly, without case folding: "day" finds its row, "Day" gives null.
const ComponentRow* find_component(std::string_view name) noexcept {
  for (const ComponentRow& row : kComponents) {
    if (row.name == name) return &row;
  }
  return nullptr;
}

// An unknown component gives an empty span, just as "end" does, which has no keys;
// `find_component` tells them apart.
std::span<const ModifierKey> modifier_keys(std::string_view component) noexcept {
  const ComponentRow* row = find_component(component);
  return row != nullptr ? row->keys() : std::span<const ModifierKey>();
}

std::span<const ValueWord> value_words(std::string_view component, std::string_view key) noexcept {
  for (const ModifierKey& each : modifier_keys(component)) {
    // A count key has null `values`, so this test must precede the dereference.
    if (each.key == key) return each.is_count() ? std::span<const ValueWord>() : each.values->words;
  }
  return {};
}

}  // namespace kairon_macros::format_description::vocabulary
