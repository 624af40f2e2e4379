//===- offset.cpp - offset! (not built yet) ---------------------------------===//
#include "offset.hpp"
#include "to_tokens.hpp"

namespace kairon_macros::offset {

Expected<Offset> parse(PeekableTokens&) {
  return Error::message("offset! is not available yet");
}

TokenTree into_token_tree(Offset) { return Tokens().into_brace_group(); }

}  // namespace kairon_macros::offset
