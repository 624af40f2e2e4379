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

// A value macro's parse, a leftover tree rejected, and its value written
// as its single brace group (in place, into the output).
template <class Value, Expected<Value> (*Parse)(PeekableTokens&)>
Expected<void> parse_and_write(PeekableTokens& tokens, TokenStream& output) {
  Expected<Value> value = Parse(tokens);
  if (!value) return std::move(value).error();
  // Checked after the parser has taken its value and before anything is appended, so input with
  // extra trees leaves `output` untouched; the error names the first tree left over.
  if (const TokenTree* leftover = tokens.peek()) return Error::token_unexpected(*leftover);
  append_to(*value, output);
  return {};
}

// The common driver of the value macros, once for all four.
Expected<TokenStream> expand_value(TokenStream&& input,
                                   Expected<void> (*parse_and_write)(PeekableTokens&,
                                                                     TokenStream&)) {
  PeekableTokens tokens(std::move(input));
  TokenStream output;
  // `written` carries no value, only success or the error, which is moved into the `Expected` of
  // the other type; the output built so far is dropped with it.
  if (Expected<void> written = parse_and_write(tokens, output); !written) {
    return std::move(written).error();
  }
  return output;
}

}  // namespace

// Consumes `input` and hands a failure back as an `Error`. Each value macro binds its type and
// parser as template arguments, which gives all four the one function pointer type `expand_value`
// takes.
Expected<TokenStream> run(Macro which, TokenStream&& input, format_description::Written written) {
  switch (which) {
    case Macro::Date:
      return expand_value(std::move(input), parse_and_write<date::Date, date::parse>);
    case Macro::Datetime:
      return expand_value(std::move(input), parse_and_write<datetime::DateTime, datetime::parse>);
    case Macro::Offset:
      return expand_value(std::move(input), parse_and_write<offset::Offset, offset::parse>);
    case Macro::Time:
      return expand_value(std::move(input), parse_and_write<time::Time, time::parse>);
    // Takes the raw stream past `expand_value`, and is the one case that reads `written`.
    case Macro::FormatDescription: return format_description::driver(std::move(input), written);
  }
  // Reached only by a value that is no enumerator; without a `default`, compilers can warn when a
  // new macro lacks its case.
  unreachable("unknown macro");
}

// The caller gets a stream either way: a failure of `run` becomes the tokens of a compile error in
// place of the expansion.
TokenStream expand_with_diagnostic(Macro which, TokenStream input) {
  Expected<TokenStream> output = run(which, std::move(input));
  if (!output) return output.error().to_reported_compile_error();
  return std::move(*output);
}

}  // namespace kairon_macros
