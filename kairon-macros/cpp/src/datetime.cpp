//===- datetime.cpp - datetime! (not built yet) ---------------------------------===//
#include "datetime.hpp"
#include "to_tokens.hpp"

namespace kairon_macros::datetime {

Expected<DateTime> parse(PeekableTokens&) {
  return Error::message("datetime! is not available yet");
}

TokenTree into_token_tree(DateTime) { return Tokens().into_brace_group(); }

}  // namespace kairon_macros::datetime
