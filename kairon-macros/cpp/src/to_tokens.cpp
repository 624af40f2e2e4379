//===- to_tokens.cpp - Values written as output tokens --------------------===//
#include "to_tokens.hpp"

namespace kairon_macros {

TokenTree into_token_tree(NonZeroU16 value) {
  Tokens call;
  call.path({"core", "num", "NonZeroU16", "new_unchecked"}).parens(Tokens().append(value.get()));
  return Tokens().ident("unsafe").braces(std::move(call)).into_brace_group();
}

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
