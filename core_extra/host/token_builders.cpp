//===- host/token_builders.cpp - Trees and streams made by hand ----------===//
//
// What tests and tools build and look at trees with, and the macros never
// do: a stream of one tree, a tree moved to another span, a tree's text as
// a string, values as single trees, groups opened and closed by hand. The
// macros write their output in place, record by record.
//
//===----------------------------------------------------------------------===//
#include <utility>

#include "adt/string.hpp"
#include "error.hpp"
#include "host/token.hpp"
#include "to_tokens.hpp"

namespace kairon_macros {

TokenStream::TokenStream(TokenTree tree) { push(std::move(tree)); }

void TokenTree::set_span(Span span) {
  switch (kind_) {
    case Kind::Group: group_.set_span(span); return;
    case Kind::Ident: ident_.set_span(span); return;
    case Kind::Punct: punct_.set_span(span); return;
    case Kind::Literal: literal_.set_span(span); return;
  }
}

String TokenTree::to_string() const { return String(text()); }

TokenTree with_span(TokenTree tree, Span span) {
  tree.set_span(span);
  return tree;
}

TokenTree into_token_tree(Ident value) { return value; }
TokenTree into_token_tree(Literal value) { return value; }

void append_to(TokenStream value, TokenStream& stream) { stream.extend(std::move(value)); }

Tokens& Tokens::open(Delimiter delimiter) {
  stream_.open_group(delimiter);
  return *this;
}

Tokens& Tokens::close() {
  stream_.close_group();
  return *this;
}

}  // namespace kairon_macros
