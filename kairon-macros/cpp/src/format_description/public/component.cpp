//===- component.cpp - Components written as code -------------------------===//
//
// Everything is written in place at the end of the stream, from the
// component's row: the record form lists the row's keys in order. The
// fixed pieces of each row are made at compile time (fixed_code.hpp).
//
//===----------------------------------------------------------------------===//
#include "format_description/public/component.hpp"

#include "format_description/public/fixed_code.hpp"
#include "host/internal_error.hpp"

namespace kairon_macros::format_description::public_model::component {

namespace {

consteval fixed_code::Records<8> value_ident() { return fixed_code::Records<8>().ident("value"); }
constexpr fixed_code::Records<8> kValue = value_ident();

}  // namespace

void append_to(const Component& component, TokenStream& stream) {
  fixed_code::kCode.rows[component.row_index()].component.push_to(stream);
  stream.open_group(Delimiter::Parenthesis);
  append_record(component, stream);
  stream.close_group();
}

void append_record(const Component& component, TokenStream& stream) {
  const fixed_code::RowCode& code = fixed_code::kCode.rows[component.row_index()];
  const std::span<const vocabulary::ModifierKey> keys = component.row().keys();
  stream.open_group(Delimiter::Brace);
  code.record_head.push_to(stream);
  // `{ ::kairon::format_description::modifier::Ignore::count(N) }`: the one
  // record built by a call.
  if (keys.size() == 1 && keys[0].is_count()) {
    stream.open_group(Delimiter::Parenthesis);
    kairon_macros::append_to(component.count(), stream);
    stream.close_group();
    stream.close_group();
    return;
  }
  // `value.<field> = <value>;` for each key, then `value`.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    code.fields[i].push_to(stream);
    const fixed_code::ValueCode& values = fixed_code::kCode.values.lists[code.values[i]];
    const std::uint8_t value = component.value(i);
    if (value >= values.words.size() || values.words[value].size == 0) {
      unreachable("internal error: modifier enum out of range");
    }
    values.words[value].push_to(stream);
  }
  kValue.push_to(stream);
  stream.close_group();
}

TokenTree record_tree(const Component& component) {
  TokenStream stream;
  append_record(component, stream);
  return stream[0];
}

}  // namespace kairon_macros::format_description::public_model::component
