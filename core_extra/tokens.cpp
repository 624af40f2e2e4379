//===- tokens.cpp - Values as single trees, and a builder -----------------===//
#include "core_extra/tokens.hpp"

namespace kairon_macros {

TokenTree into_token_tree(Ident value) { return value; }
TokenTree into_token_tree(Literal value) { return value; }

void append_to(TokenStream value, TokenStream& stream) { stream.extend(std::move(value)); }

Tokens& Tokens::path(std::initializer_list<StringView> segments) {
  stream_.push_path(segments);
  return *this;
}

Tokens& Tokens::group(Delimiter delimiter, Tokens inner) {
  // Written in place: the group's records around a copy of the content.
  stream_.open_group(delimiter);
  stream_.extend(std::move(inner.stream_));
  stream_.close_group();
  return *this;
}

TokenTree Tokens::into_brace_group() { return Group(Delimiter::Brace, std::move(stream_)); }

}  // namespace kairon_macros
