//===- host/peekable_tokens.hpp - The input, one tree at a time --*- C++ -*-===//
//
// `PeekableTokens` holds an invocation's token trees in order and hands them
// out one at a time, with a look-ahead of one tree. Every parser reads its
// input through one.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "host/token.hpp"

namespace kairon_macros {

class PeekableTokens {
 public:
  explicit PeekableTokens(TokenStream stream) : trees_(std::move(stream).into_trees()) {}

  // The next tree, or null at the end; nothing is consumed.
  [[nodiscard]] const TokenTree* peek() const noexcept {
    return position_ < trees_.size() ? &trees_[position_] : nullptr;
  }

  // The next tree, consumed, or nothing at the end.
  [[nodiscard]] std::optional<TokenTree> next() {
    if (position_ >= trees_.size()) return std::nullopt;
    return std::move(trees_[position_++]);
  }

 private:
  std::vector<TokenTree> trees_;
  std::size_t position_ = 0;
};

}  // namespace kairon_macros
