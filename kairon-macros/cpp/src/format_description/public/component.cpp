//===- component.cpp - Components written as code -------------------------===//
//
// Everything is written in place at the end of the stream, read from the
// component's row: the record form lists the row's keys in order.
//
//===----------------------------------------------------------------------===//
#include "format_description/public/component.hpp"

namespace kairon_macros::format_description::public_model::component {

void append_to(const Component& component, TokenStream& stream) {
  stream.push_path({"kairon", "format_description", "Component", component.name()});
  stream.open_group(Delimiter::Parenthesis);
  append_record(component, stream);
  stream.close_group();
}

void append_record(const Component& component, TokenStream& stream) {
  const vocabulary::ComponentRow& row = component.row();
  const std::span<const vocabulary::ModifierKey> keys = row.keys();
  stream.open_group(Delimiter::Brace);
  // `{ ::kairon::format_description::modifier::Ignore::count(N) }`: the one
  // record built by a call.
  if (keys.size() == 1 && keys[0].is_count()) {
    stream.push_path({"kairon", "format_description", "modifier", row.variant, keys[0].field});
    stream.open_group(Delimiter::Parenthesis);
    kairon_macros::append_to(component.count(), stream);
    stream.close_group();
    stream.close_group();
    return;
  }
  stream.push_ident("let", Span::mixed_site());
  stream.push_ident("mut", Span::mixed_site());
  stream.push_ident("value", Span::mixed_site());
  stream.push_punct('=', Spacing::Alone);
  stream.push_path({"kairon", "format_description", "modifier", row.variant, "default"});
  stream.open_group(Delimiter::Parenthesis);
  stream.close_group();
  stream.push_punct(';', Spacing::Alone);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // `value.<field> = <value>;`
    stream.push_ident("value", Span::mixed_site());
    stream.push_punct('.', Spacing::Alone);
    stream.push_ident(keys[i].field, Span::mixed_site());
    stream.push_punct('=', Spacing::Alone);
    modifier::append_value(*keys[i].values, component.value(i), stream);
    stream.push_punct(';', Spacing::Alone);
  }
  stream.push_ident("value", Span::mixed_site());
  stream.close_group();
}

TokenTree record_tree(const Component& component) {
  TokenStream stream;
  append_record(component, stream);
  return stream[0];
}

}  // namespace kairon_macros::format_description::public_model::component
