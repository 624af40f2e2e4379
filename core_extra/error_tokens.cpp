//===- error_tokens.cpp - Errors and strings as tests and tools read them -===//
//
// A failure's `compile_error!` without the DIAGNOSTIC record the host reads
// (the macros write `to_reported_compile_error`), and a macro input read as
// one string literal, as the tools read a description's.
//
//===----------------------------------------------------------------------===//
#include <utility>

#include "error.hpp"
#include "reading.hpp"
#include "string_literal/decode.hpp"

namespace kairon_macros {

TokenStream Error::to_compile_error() const {
  TokenStream out;
  write_compile_error(out, to_string());
  return out;
}

Expected<std::pair<Span, String>> reading::get_string_literal(PeekableTokens tokens) {
  Expected<TokenTree> tree = take_last_literal(tokens);
  if (!tree) return std::move(tree).error();
  return string_literal::parse(*tree->as_literal());
}

}  // namespace kairon_macros
