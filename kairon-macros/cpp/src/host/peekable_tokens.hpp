//===- host/peekable_tokens.hpp - The input, one tree at a time --*- C++ -*-===//
//
// `PeekableTokens` hands out an invocation's token trees in order, one at a
// time, with a look-ahead of one tree. Every parser reads its input through
// one. The trees are read from the stream's bytes as they are asked for:
// each is a view into those bytes, which the sequence keeps alive (or, for
// the host's input, which live for the whole call).
//
//===----------------------------------------------------------------------===//
#pragma once

#include <utility>

#include "adt/optional.hpp"
#include "host/token.hpp"
#include "host/wire.hpp"

namespace kairon_macros {

class PeekableTokens {
 public:
  explicit PeekableTokens(TokenStream stream)
      : stream_(std::move(stream)), reader_(stream_.bytes()) {
    advance();
  }
  // Moving keeps the trees valid: the bytes stay where they are.
  PeekableTokens(PeekableTokens&&) noexcept = default;
  PeekableTokens(const PeekableTokens&) = delete;
  PeekableTokens& operator=(const PeekableTokens&) = delete;
  PeekableTokens& operator=(PeekableTokens&&) = delete;

  // The next tree, or null at the end; nothing is consumed.
  [[nodiscard]] const TokenTree* peek() const noexcept { return ahead_ ? &*ahead_ : nullptr; }

  // The next tree, consumed, or nothing at the end.
  [[nodiscard]] Optional<TokenTree> next() {
    Optional<TokenTree> tree = std::move(ahead_);
    advance();
    return tree;
  }

  // `next` when the caller has read the tree already through `peek`.
  void skip() { advance(); }

 private:
  // Reads the next tree into `ahead_`; out of line, the one reader of the
  // trees every parser takes.
  void advance();

  TokenStream stream_;
  wire::RecordReader reader_;
  Optional<TokenTree> ahead_;
};

}  // namespace kairon_macros
