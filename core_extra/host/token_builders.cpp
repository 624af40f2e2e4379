//===- host/token_builders.cpp - Trees and streams made by hand -----------===//
#include "core_extra/host/token_builders.hpp"

#include <utility>

#include "adt/internal_error.hpp"
#include "core_extra/host/token_trees.hpp"
#include "error.hpp"

namespace kairon_macros {

// Wraps a tree in a stream, moves a tree to another span, and takes out a stream's first group
// with content of its own.
TokenStream stream_of(TokenTree tree) {
  TokenStream stream;
  stream.push(std::move(tree));
  return stream;
}

TokenTree with_span(TokenTree tree, Span span) {
  if (Group* group = tree.as_group()) {
    group->set_span(span);
    return tree;
  }
  if (const Ident* ident = tree.as_ident()) return Ident(ident->text(), span);
  if (const Punct* punct = tree.as_punct()) return Punct(punct->as_char(), punct->spacing(), span);
  // By elimination the tree is a literal here, so the pointer is dereferenced without a null
  // check.
  return with_span(*tree.as_literal(), span);
}

TokenTree owned_first_group(const TokenStream& stream) {
  const Vec<TokenTree> all = trees(stream);
  const Group* group = all.empty() ? nullptr : all[0].as_group();
  if (group == nullptr) panic("internal error: the stream does not start with a group");
  // The group found still views the stream's bytes, so its content goes through a new TokenStream.
  return Group(group->delimiter(), TokenStream(group->stream()), group->span(), {});
}

}  // namespace kairon_macros
