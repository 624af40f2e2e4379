//===- host/token_trees.cpp - A stream's trees, its bytes copied ----------===//
#include "core_extra/host/token_trees.hpp"

#include <utility>

#include "host/wire.hpp"

namespace kairon_macros {

// Reads wire bytes into an array of trees or a stream, and copies a stream's bytes out again.
Vec<TokenTree> trees(const TokenStream& stream) { return wire::read_trees(stream.bytes()); }

}  // namespace kairon_macros

namespace kairon_macros::wire {

Vec<TokenTree> read_trees(StringView bytes) {
  Vec<TokenTree> trees;
  RecordReader reader(bytes);
  Record record;
  while (reader.next(record)) {
    read_tree(reader, record, [&](auto node) { trees.emplace_back(std::move(node)); });
  }
  return trees;
}

TokenStream decode(StringView bytes) {
  const TokenStream lent = read_in_place(bytes);
  // `lent` still reads from the caller's bytes; copying it, rather than returning it, gives the
  // result bytes of its own.
  return TokenStream(lent);
}

String encode(const TokenStream& stream) { return String(stream.bytes()); }

}  // namespace kairon_macros::wire
