//===- format_description/vocabulary_queries.hpp - Table lookups -*- C++ -*-===//
//
// Lookups in the vocabulary table (`format_description/vocabulary.hpp`) by
// name, variant and value, for help texts, printers and tests: exact,
// lower-case names, as the table spells them. The macros themselves match
// names case-insensitively in `format_item.cpp` and need none of these.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core_extra/adt/standard_types.hpp"
#include "format_description/vocabulary.hpp"

namespace kairon_macros::format_description::vocabulary {

// The row whose runtime variant is `variant`.
[[nodiscard]] constexpr std::optional<std::uint8_t> row_of_variant(
    std::string_view variant) noexcept {
  for (std::size_t i = 0; i < kComponentCount; ++i) {
    if (std::string_view(kComponents[i].variant) == variant) return static_cast<std::uint8_t>(i);
  }
  return std::nullopt;
}

// The word of `values` that stands for `value`, or null.
[[nodiscard]] constexpr const ValueWord* word_of(const ValueList& values,
                                                 std::uint8_t value) noexcept {
  for (const ValueWord& word : values.words) {
    if (word.value == value) return &word;
  }
  return nullptr;
}

// The component names, in table order.
[[nodiscard]] std::array<std::string_view, kComponentCount> component_names() noexcept;
// The row named `name`, or null.
[[nodiscard]] const ComponentRow* find_component(std::string_view name) noexcept;
// The keys of the component `name`; empty when there is none of that name.
[[nodiscard]] std::span<const ModifierKey> modifier_keys(std::string_view component) noexcept;
// The value words of `key` on `component`; empty for `count` (a number)
// and for a component or key that does not exist.
[[nodiscard]] std::span<const ValueWord> value_words(std::string_view component,
                                                     std::string_view key) noexcept;

}  // namespace kairon_macros::format_description::vocabulary
