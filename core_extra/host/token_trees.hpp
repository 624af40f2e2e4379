//===- host/token_trees.hpp - A stream's trees, its bytes copied -*- C++ -*-===//
//
// What tests and tools read a stream with, and the macros never do: its
// trees as an array, and the byte form decoded into a stream that owns a
// copy, or copied out of one. The macros read their input through
// `PeekableTokens`, one tree at a time, and hand their output over as the
// bytes it was written in.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "adt/string.hpp"
#include "adt/string_view.hpp"
#include "adt/vec.hpp"
#include "host/token.hpp"

namespace kairon_macros {

// The trees of `stream`, views into its bytes: valid while the stream lives
// and nothing is pushed onto it. Keep the array in a variable to point into
// it (`const Vec<TokenTree> all = trees(stream);`); a loop over
// `trees(stream)` keeps it for the loop.
[[nodiscard]] Vec<TokenTree> trees(const TokenStream& stream);

}  // namespace kairon_macros

namespace kairon_macros::wire {

// The trees of `bytes`, views into them. Malformed bytes are a broken
// invariant of the host and end the expansion.
[[nodiscard]] Vec<TokenTree> read_trees(StringView bytes);

// The stream of `bytes`, checked, with a copy of them of its own.
[[nodiscard]] TokenStream decode(StringView bytes);

// A copy of the stream's bytes.
[[nodiscard]] String encode(const TokenStream& stream);

}  // namespace kairon_macros::wire
