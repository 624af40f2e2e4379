//===- component.hpp - The public component of format items ------*- C++ -*-===//
//
// Public item model, module `component`: a component is its row of the
// vocabulary table and one value byte per key of the row (plus `ignore`'s
// count). Validation writes the bytes straight from the table; the typed
// records of `modifier.hpp` are views of the same bytes, for code that
// spells out a component (`Component(modifier::Year{.repr = ...})`).
// Written as code a component becomes
// `::kairon::format_description::Component::<Variant>(record)`.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

#include "format_description/public/modifier.hpp"
#include "format_description/vocabulary.hpp"
#include "host/token.hpp"
#include "to_tokens.hpp"

namespace kairon_macros::format_description::public_model::fixed_code {
enum class Level : std::uint8_t;
}  // namespace kairon_macros::format_description::public_model::fixed_code

namespace kairon_macros::format_description::public_model::component {

// A typed record of `modifier.hpp`.
template <class R>
concept Record = std::is_trivially_copyable_v<R> && requires {
  { R::kName } -> std::convertible_to<std::string_view>;
};

class Component {
 public:
  // The component of row `row` of `vocabulary::kComponents`, every key at
  // its default (and a count of 1).
  explicit Component(std::uint8_t row) noexcept : row_(row) {
    const std::span<const vocabulary::ModifierKey> keys = this->row().keys();
    for (std::size_t i = 0; i < keys.size(); ++i) values_[i] = keys[i].default_value;
  }

  // The component of a typed record, as in `Component(modifier::Day{})`.
  template <Record R>
  Component(const R& record) noexcept  // NOLINT: implicit by design
      : row_(row_of<R>()) {
    if constexpr (std::is_same_v<R, modifier::Ignore>) {
      count_ = record.count.get();
    } else {
      static_assert(
          std::is_empty_v<R> || sizeof(R) == vocabulary::kComponents[row_of<R>()].key_count,
          "a record has one byte per key of its row");
      if constexpr (!std::is_empty_v<R>) std::memcpy(values_.data(), &record, sizeof(R));
    }
  }

  [[nodiscard]] const vocabulary::ComponentRow& row() const noexcept {
    return vocabulary::kComponents[row_];
  }
  // The index of the row in `vocabulary::kComponents`.
  [[nodiscard]] std::uint8_t row_index() const noexcept { return row_; }
  // The name of the case (`Day`, ..., `End`), as the runtime spells it.
  [[nodiscard]] std::string_view name() const noexcept { return row().variant; }

  // The value of key `key` of the row (not the count).
  [[nodiscard]] std::uint8_t value(std::size_t key) const noexcept { return values_[key]; }
  void set_value(std::size_t key, std::uint8_t value) noexcept { values_[key] = value; }
  // `ignore`'s count, 1 to 65535.
  [[nodiscard]] NonZeroU16 count() const noexcept { return NonZeroU16::new_unchecked(count_); }
  void set_count(NonZeroU16 count) noexcept { count_ = count.get(); }

  friend bool operator==(const Component&, const Component&) = default;

 private:
  template <Record R>
  static consteval std::uint8_t row_of() {
    return *vocabulary::row_of_variant(R::kName);
  }

  std::uint8_t row_;
  std::array<std::uint8_t, vocabulary::kMaxKeys> values_{};
  std::uint16_t count_ = 1;
};

// `::kairon::format_description::Component::<Variant>(record)`
void append_to(const Component& component, TokenStream& stream);

// The component as a whole item, as a component or as its record alone.
void append_code(const Component& component, fixed_code::Level level, TokenStream& stream);

// The record's code alone: `{ let mut value = ::kairon::format_description::
// modifier::R::default(); value.F = V; ... value }` with every field written
// in the row's order, defaults included, or for `Ignore`
// `{ ::kairon::format_description::modifier::Ignore::count(N) }`.
void append_record(const Component& component, TokenStream& stream);
[[nodiscard]] TokenTree record_tree(const Component& component);

}  // namespace kairon_macros::format_description::public_model::component
