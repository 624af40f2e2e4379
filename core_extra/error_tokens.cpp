//===- error_tokens.cpp - Errors and strings as tests and tools read them -===//
#include "core_extra/error_tokens.hpp"

#include <utility>

#include "core_extra/string_literal/decoded.hpp"
#include "reading.hpp"

namespace kairon_macros {

TokenStream to_compile_error(const Error& error) {
  TokenStream out;
  error.write_compile_error(out, error.to_string());
  return out;
}

Expected<std::pair<Span, String>> reading::get_string_literal(PeekableTokens tokens) {
  Expected<TokenTree> tree = take_last_literal(tokens);
  if (!tree) return std::move(tree).error();
  return string_literal::parse(*tree->as_literal());
}

}  // namespace kairon_macros
