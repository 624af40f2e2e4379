//===- lib.cpp - The five macros ------------------------------------------===//
#include "lib.hpp"

#include <utility>

#include "date.hpp"
#include "datetime.hpp"
#include "format_description/driver.hpp"
#include "helpers/mod.hpp"
#include "host/internal_error.hpp"
#include "host/optional.hpp"
#include "host/string.hpp"
#include "host/vec.hpp"
#include "offset.hpp"
#include "time.hpp"
#include "to_tokens.hpp"

namespace kairon_macros {

namespace {

// The common driver of the value macros: parse, reject a leftover tree,
// write the value as its single brace group (in place, into the output).
template <class Parse>
TokenStream expand_value(TokenStream&& input, Parse parse) {
  PeekableTokens tokens(std::move(input));
  auto value = parse(tokens);
  if (!value) return value.error().to_compile_error();
  if (const TokenTree* leftover = tokens.peek()) {
    return Error::token_unexpected(*leftover).to_compile_error();
  }
  TokenStream output;
  append_to(std::move(*value), output);
  return output;
}

}  // namespace

namespace entry {

TokenStream date(TokenStream input) { return expand_value(std::move(input), date::parse); }
TokenStream datetime(TokenStream input) { return expand_value(std::move(input), datetime::parse); }
TokenStream offset(TokenStream input) { return expand_value(std::move(input), offset::parse); }
TokenStream time(TokenStream input) { return expand_value(std::move(input), time::parse); }

TokenStream format_description(TokenStream input) {
  auto output = format_description::driver(std::move(input));
  if (!output) return output.error().to_compile_error();
  return std::move(*output);
}

}  // namespace entry

TokenStream expand(Macro which, TokenStream input) {
  switch (which) {
    case Macro::Date: return entry::date(std::move(input));
    case Macro::Datetime: return entry::datetime(std::move(input));
    case Macro::Offset: return entry::offset(std::move(input));
    case Macro::Time: return entry::time(std::move(input));
    case Macro::FormatDescription: return entry::format_description(std::move(input));
  }
  unreachable("unknown macro");
}

}  // namespace kairon_macros
