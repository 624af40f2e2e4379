//===- lib.cpp - The five macros ------------------------------------------===//
#include "lib.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "date.hpp"
#include "datetime.hpp"
#include "format_description/mod.hpp"
#include "helpers/mod.hpp"
#include "host/internal_error.hpp"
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
  auto output = format_description_driver(std::move(input));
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

//===----------------------------------------------------------------------===//
// format_description!
//===----------------------------------------------------------------------===//

using format_description::FormatDescriptionVersion;
using format_description::OwnedFormatItem;

// version-argument := ('version' '=' literal ',')?
// Nothing is consumed when the first token is not the identifier `version`
// (a raw `r#version` is not).
Expected<std::optional<FormatDescriptionVersion>> parse_format_description_version(
    PeekableTokens& tokens) {
  const TokenTree* first = tokens.peek();
  const Ident* keyword = first != nullptr ? first->as_ident() : nullptr;
  if (keyword == nullptr || keyword->text() != "version") {
    return std::optional<FormatDescriptionVersion>();
  }
  (void)tokens.next();

  const TokenTree* equals = tokens.peek();
  if (equals == nullptr) return Error::message("expected `=`");
  const Punct* punct = equals->as_punct();
  if (punct == nullptr || punct->as_char() != '=') {
    return Error::message("expected `=`", equals->span(), equals->span());
  }
  (void)tokens.next();

  const std::optional<TokenTree> value = tokens.next();
  if (!value) return Error::message("expected 1 or 2");
  const Literal* literal = value->as_literal();
  if (literal == nullptr) return Error::message("expected 1 or 2", value->span(), value->span());

  const std::string_view text = literal->to_string();
  FormatDescriptionVersion version;
  if (text == "1") {
    version = FormatDescriptionVersion::V1;
  } else if (text == "2") {
    version = FormatDescriptionVersion::V2;
  } else {
    return Error::message("invalid format description version", literal->span(), literal->span());
  }

  if (Expected<Span> comma = helpers::consume_punct(',', tokens); !comma)
    return std::move(comma).error();
  return std::optional<FormatDescriptionVersion>(version);
}

namespace {

// `{ const DESCRIPTION: &[::kairon::format_description::BorrowedFormatItem<'_>]
//    = &[item, ...,]; DESCRIPTION }`
// Written front to back into one stream, each item in place: the output of
// a large description is never held twice.
TokenStream description_constant(std::vector<OwnedFormatItem> items) {
  Tokens item_type;
  item_type.path({"kairon", "format_description", "BorrowedFormatItem"})
      .punct('<')
      .joint('\'')
      .ident("_")
      .punct('>');

  Tokens constant;
  constant.open(Delimiter::Brace)
      .ident("const")
      .ident("DESCRIPTION")
      .punct(':')
      .punct('&')
      .brackets(std::move(item_type))
      .punct('=')
      .punct('&')
      .open(Delimiter::Bracket);
  for (OwnedFormatItem& item : items) {
    constant.append(std::move(item)).punct(',');
  }
  constant.close().punct(';').ident("DESCRIPTION").close();
  return constant.into_stream();
}

}  // namespace

Expected<TokenStream> format_description_driver(TokenStream input) {
  PeekableTokens tokens(std::move(input));
  Expected<std::optional<FormatDescriptionVersion>> version =
      parse_format_description_version(tokens);
  if (!version) return std::move(version).error();

  Expected<std::pair<Span, std::string>> literal = helpers::get_string_literal(std::move(tokens));
  if (!literal) return std::move(literal).error();
  const auto& [span, bytes] = *literal;

  Expected<std::vector<OwnedFormatItem>> items =
      format_description::parse_with_version(*version, bytes, span);
  if (!items) return std::move(items).error();
  return description_constant(std::move(*items));
}

}  // namespace kairon_macros
