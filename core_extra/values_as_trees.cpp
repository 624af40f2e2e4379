//===- values_as_trees.cpp - The macros' values as single trees -----------===//
#include "core_extra/values_as_trees.hpp"

#include <utility>

#include "core_extra/host/token_builders.hpp"
#include "core_extra/tokens.hpp"

namespace kairon_macros {

namespace {

// A value's block (what its `append_to` writes) as one tree that owns its
// content.
template <class Value>
[[nodiscard]] TokenTree block_tree(Value value) {
  TokenStream stream;
  append_to(std::move(value), stream);
  // The stream is local, so the tree must own its content. Only the first tree is kept, so
  // `append_to` has to write its whole value as one group; any other first tree panics.
  return owned_first_group(stream);
}

}  // namespace

TokenTree into_token_tree(bool value) {
  // Rust's `true` and `false` are identifier tokens, not literals.
  return Ident(value ? "true" : "false", Span::mixed_site());
}
TokenTree into_token_tree(std::int8_t value) { return Literal::i8_unsuffixed(value); }
TokenTree into_token_tree(std::uint8_t value) { return Literal::u8_unsuffixed(value); }
TokenTree into_token_tree(std::uint16_t value) { return Literal::u16_unsuffixed(value); }
TokenTree into_token_tree(std::int32_t value) { return Literal::i32_unsuffixed(value); }
TokenTree into_token_tree(std::uint32_t value) { return Literal::u32_unsuffixed(value); }
// A Rust integer literal cannot have a nonzero type, so this value needs a block where a plain
// `u16` does not.
TokenTree into_token_tree(NonZeroU16 value) { return block_tree(value); }
// Defined in the value's own namespace, where argument-dependent lookup finds it for an
// unqualified call.
TokenTree date::into_token_tree(date::Date date) { return block_tree(date); }
TokenTree time::into_token_tree(time::Time time) { return block_tree(time); }
TokenTree offset::into_token_tree(offset::Offset offset) { return block_tree(offset); }
TokenTree datetime::into_token_tree(datetime::DateTime value) { return block_tree(value); }

}  // namespace kairon_macros
