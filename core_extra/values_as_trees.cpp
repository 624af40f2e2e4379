//===- values_as_trees.cpp - The macros' values as single trees ----------===//
//
// A date, time, offset or date-time, or a plain integer or boolean, as one
// token tree, for tests that build or compare output a tree at a time. The
// macros write their values straight into their output (`append_to`).
//
//===----------------------------------------------------------------------===//
#include "date.hpp"
#include "datetime.hpp"
#include "offset.hpp"
#include "time.hpp"
#include "to_tokens.hpp"

namespace kairon_macros {

namespace {

// A value's block (what its `append_to` writes) as one tree that owns its
// content.
template <class Value>
[[nodiscard]] TokenTree block_tree(Value value) {
  TokenStream stream;
  append_to(std::move(value), stream);
  const Group& block = *stream[0].as_group();
  return Group(block.delimiter(), TokenStream(block.stream()));
}

}  // namespace

TokenTree into_token_tree(bool value) {
  return Ident(value ? "true" : "false", Span::mixed_site());
}
TokenTree into_token_tree(std::int8_t value) { return Literal::i8_unsuffixed(value); }
TokenTree into_token_tree(std::uint8_t value) { return Literal::u8_unsuffixed(value); }
TokenTree into_token_tree(std::uint16_t value) { return Literal::u16_unsuffixed(value); }
TokenTree into_token_tree(std::int32_t value) { return Literal::i32_unsuffixed(value); }
TokenTree into_token_tree(std::uint32_t value) { return Literal::u32_unsuffixed(value); }
TokenTree date::into_token_tree(date::Date date) { return block_tree(date); }
TokenTree time::into_token_tree(time::Time time) { return block_tree(time); }
TokenTree offset::into_token_tree(offset::Offset offset) { return block_tree(offset); }
TokenTree datetime::into_token_tree(datetime::DateTime value) { return block_tree(value); }

}  // namespace kairon_macros
