//===- host/peekable_tokens.cpp - The input, one tree at a time -----------===//
#include "host/peekable_tokens.hpp"

#include <utility>

namespace kairon_macros {

void PeekableTokens::advance() {
  wire::Record record;
  if (reader_.next(record)) {
    wire::read_tree(reader_, record, [this](auto node) { ahead_.emplace(std::move(node)); });
  } else {
    ahead_.reset();
  }
}

}  // namespace kairon_macros
