//===- host/token_builders.hpp - Trees and streams made by hand -*- C++ -*-===//
//
// What tests and tools build trees with, and the macros never do: a stream
// of one tree, a tree moved to another span. The macros write their output
// in place, record by record.
//
//===----------------------------------------------------------------------===//
#pragma once

#include "host/span.hpp"
#include "host/token.hpp"

namespace kairon_macros {

// A stream of one tree.
[[nodiscard]] TokenStream stream_of(TokenTree tree);

// The tree, its span replaced.
[[nodiscard]] TokenTree with_span(TokenTree tree, Span span);

// The group that `stream` starts with, its content copied, so that it
// outlives the stream.
[[nodiscard]] TokenTree owned_first_group(const TokenStream& stream);

}  // namespace kairon_macros
