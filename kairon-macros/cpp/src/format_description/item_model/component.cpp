//===- component.cpp - Components written as code -------------------------===//
//
// A component is written from its row: the fixed pieces of its level
// (fixed_code.hpp) around the value of each key, in the row's order.
//
//===----------------------------------------------------------------------===//
#include "format_description/item_model/component.hpp"

#include "adt/internal_error.hpp"
#include "fixed_pieces.hpp"
#include "format_description/item_model/fixed_code.hpp"

namespace kairon_macros::format_description::item_model::component {

void append_code(const Component& component, const fixed_code::Code& code, TokenStream& stream) {
  const fixed_code::RowCode& row = code.rows[component.row_index()];
  stream.append_fixed(row.head);
  const Slice<const vocabulary::ModifierKey> keys = component.row().keys();
  if (keys.size() == 1 && keys[0].is_count()) {
    // `Ignore::count(N)`: the one record built by a call.
    kairon_macros::append_to(component.count(), stream);
  } else {
    // `value.<field> = <value>;` for each key.
    for (std::size_t i = 0; i < keys.size(); ++i) {
      stream.append_fixed(row.fields[i]);
      const std::uint8_t value = component.value(i);
      if (value >= row.word_count[i]) unreachable("internal error: modifier enum out of range");
      stream.append_fixed(code.words[row.first_word[i] + value]);
    }
  }
  stream.append_fixed(row.tail);
}

void append_item(const Component& component, TokenStream& stream) {
  append_code(component, fixed_pieces::kItemCode, stream);
}

}  // namespace kairon_macros::format_description::item_model::component
