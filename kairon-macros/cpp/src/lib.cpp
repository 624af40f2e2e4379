//===- lib.cpp - The five macros ------------------------------------------===//
#include "lib.hpp"

#include <utility>

#include "adt/internal_error.hpp"
#include "adt/optional.hpp"
#include "adt/string.hpp"
#include "adt/vec.hpp"
#include "date.hpp"
#include "datetime.hpp"
#include "format_description/driver.hpp"
#include "offset.hpp"
#include "reading.hpp"
#include "time.hpp"
#include "to_tokens.hpp"

namespace kairon_macros {

namespace {

// The common driver of the value macros: parse, reject a leftover tree,
// write the value as its single brace group (in place, into the output).
template <class Parse>
Expected<TokenStream> expand_value(TokenStream&& input, Parse parse) {
  PeekableTokens tokens(std::move(input));
  auto value = parse(tokens);
  if (!value) return std::move(value).error();
  if (const TokenTree* leftover = tokens.peek()) return Error::token_unexpected(*leftover);
  TokenStream output;
  append_to(std::move(*value), output);
  return output;
}

}  // namespace

Expected<TokenStream> run(Macro which, TokenStream&& input, format_description::Written written) {
  switch (which) {
    case Macro::Date: return expand_value(std::move(input), date::parse);
    case Macro::Datetime: return expand_value(std::move(input), datetime::parse);
    case Macro::Offset: return expand_value(std::move(input), offset::parse);
    case Macro::Time: return expand_value(std::move(input), time::parse);
    case Macro::FormatDescription: return format_description::driver(std::move(input), written);
  }
  unreachable("unknown macro");
}

TokenStream expand_with_diagnostic(Macro which, TokenStream input) {
  Expected<TokenStream> output = run(which, std::move(input));
  if (!output) return output.error().to_reported_compile_error();
  return std::move(*output);
}

}  // namespace kairon_macros
