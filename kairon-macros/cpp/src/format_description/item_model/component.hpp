//===- item_model/component.hpp - The component of format items -*- C++ -*-===//
//
// The item model's components: a component is its row of the
// vocabulary table and one value byte per key of the row (plus `ignore`'s
// count). Validation writes the bytes straight from the table. Written as
// code a component becomes
// `::kairon::format_description::Component::<Variant>(record)`.
//
// The typed records that spell a component out in code
// (`Component(modifier::Year{.repr = ...})`) are for tests and tools, in
// `core_extra/format_description/item_model/modifier.hpp`.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <cstdint>

#include "format_description/vocabulary.hpp"
#include "host/token.hpp"
#include "to_tokens.hpp"

namespace kairon_macros::format_description::item_model::fixed_code {
struct Code;
}  // namespace kairon_macros::format_description::item_model::fixed_code

namespace kairon_macros::format_description::item_model::component {

class Component {
 public:
  // The component of row `row` of `vocabulary::kComponents`, every key at
  // its default (and a count of 1).
  explicit Component(std::uint8_t row) noexcept : row_(row) {
    const Slice<const vocabulary::ModifierKey> keys = this->row().keys();
    for (std::size_t i = 0; i < keys.size(); ++i) values_[i] = keys[i].default_value;
  }

  [[nodiscard]] const vocabulary::ComponentRow& row() const noexcept {
    return vocabulary::kComponents[row_];
  }
  // The index of the row in `vocabulary::kComponents`.
  [[nodiscard]] std::uint8_t row_index() const noexcept { return row_; }
  // The name of the case (`Day`, ..., `End`), as the runtime spells it.
  [[nodiscard]] StringView name() const noexcept { return row().variant; }

  // The value of key `key` of the row (not the count).
  [[nodiscard]] std::uint8_t value(std::size_t key) const noexcept { return values_[key]; }
  void set_value(std::size_t key, std::uint8_t value) noexcept { values_[key] = value; }
  // `ignore`'s count, 1 to 65535.
  [[nodiscard]] NonZeroU16 count() const noexcept { return NonZeroU16::new_unchecked(count_); }
  void set_count(NonZeroU16 count) noexcept { count_ = count.get(); }

  friend bool operator==(const Component& a, const Component& b) noexcept {
    if (a.row_ != b.row_ || a.count_ != b.count_) return false;
    for (std::size_t i = 0; i < vocabulary::kMaxKeys; ++i) {
      if (a.values_[i] != b.values_[i]) return false;
    }
    return true;
  }

 private:
  std::uint8_t row_;
  std::uint8_t values_[vocabulary::kMaxKeys]{};
  std::uint16_t count_ = 1;
};

// The component written with the fixed pieces of `code` around the value
// of each key: the whole item, the component or its record alone,
// whichever level `code` was made for.
void append_code(const Component& component, const fixed_code::Code& code, TokenStream& stream);

// The component as a whole format item:
// `::kairon::format_description::BorrowedFormatItem::Component { 0:
// ::kairon::format_description::Component::<Variant>(record) }`.
void append_item(const Component& component, TokenStream& stream);

}  // namespace kairon_macros::format_description::item_model::component
