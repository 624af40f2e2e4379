//===- host/token_trees.cpp - A stream's trees, and its bytes copied -----===//
//
// What tests and tools read a stream with, and the macros never do: its
// trees as an array (decoded once, on first read), and the byte form
// decoded into a stream that owns a copy, or copied out of one. The macros
// read their input through `PeekableTokens`, one tree at a time, and hand
// their output over as the bytes it was written in.
//
//===----------------------------------------------------------------------===//
#include "adt/internal_error.hpp"
#include "host/token.hpp"
#include "host/wire.hpp"

namespace kairon_macros {

const Vec<TokenTree>& TokenStream::trees() const {
  require_closed();
  if (!trees_) trees_ = make_owned<Vec<TokenTree>>(wire::read_trees(bytes()));
  return *trees_;
}

const TokenTree& TokenStream::operator[](std::size_t i) const {
  const Vec<TokenTree>& all = trees();
  if (i >= all.size()) panic("internal error: no tree at this index of the stream");
  return all[i];
}
const TokenTree* TokenStream::begin() const { return trees().begin(); }
const TokenTree* TokenStream::end() const { return trees().end(); }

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
  return TokenStream(lent);
}

String encode(const TokenStream& stream) { return String(stream.bytes()); }

}  // namespace kairon_macros::wire
