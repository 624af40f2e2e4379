//===- time.cpp - time! (not built yet) ---------------------------------===//
#include "time.hpp"
#include "to_tokens.hpp"

namespace kairon_macros::time {

Expected<Time> parse(PeekableTokens&) {
  return Error::message("time! is not available yet");
}

TokenTree into_token_tree(Time) { return Tokens().into_brace_group(); }

}  // namespace kairon_macros::time
