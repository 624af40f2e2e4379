//===- component.cpp - Components written as code -------------------------===//
//
// A component is written from its row: the fixed pieces made at compile
// time (fixed_code.hpp) around the value of each key, in the row's order.
//
//===----------------------------------------------------------------------===//
#include "format_description/public/component.hpp"

#include "format_description/public/fixed_code.hpp"
#include "host/internal_error.hpp"
#include "host/peekable_tokens.hpp"

namespace kairon_macros::format_description::public_model::component {

namespace {

// The fixed code of every row, made once here (the other users of
// fixed_code.hpp need only its records).
constexpr fixed_code::Code kCode = fixed_code::make_code();

}  // namespace

void append_code(const Component& component, fixed_code::Level level, TokenStream& stream) {
  const fixed_code::RowCode& code = kCode.rows[component.row_index()];
  const auto at = static_cast<std::size_t>(level);
  stream.append_fixed(code.heads[at]);
  const std::span<const vocabulary::ModifierKey> keys = component.row().keys();
  if (keys.size() == 1 && keys[0].is_count()) {
    // `Ignore::count(N)`: the one record built by a call.
    kairon_macros::append_to(component.count(), stream);
  } else {
    // `value.<field> = <value>;` for each key.
    for (std::size_t i = 0; i < keys.size(); ++i) {
      stream.append_fixed(code.fields[i]);
      const fixed_code::ValueCode& values = kCode.values.lists[code.values[i]];
      const std::uint8_t value = component.value(i);
      if (value >= values.words.size() || values.words[value].size() == 0) {
        unreachable("internal error: modifier enum out of range");
      }
      stream.append_fixed(values.words[value]);
    }
  }
  stream.append_fixed(code.tails[at]);
}

void append_to(const Component& component, TokenStream& stream) {
  append_code(component, fixed_code::Level::Component, stream);
}

void append_record(const Component& component, TokenStream& stream) {
  append_code(component, fixed_code::Level::Record, stream);
}

TokenTree record_tree(const Component& component) {
  TokenStream stream;
  append_record(component, stream);
  // A copy of the one tree, which owns its content.
  PeekableTokens tokens(std::move(stream));
  const Optional<TokenTree> tree = tokens.next();
  return *tree;
}

}  // namespace kairon_macros::format_description::public_model::component
