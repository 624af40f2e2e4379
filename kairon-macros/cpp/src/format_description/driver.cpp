//===- format_description/driver.cpp - format_description! ----------------===//
#include "format_description/driver.hpp"

#include <utility>

#include "adt/string.hpp"
#include "adt/string_view.hpp"
#include "adt/vec.hpp"
#include "fixed_pieces.hpp"
#include "format_description/compiled_input.hpp"
#include "format_description/pipeline.hpp"
#include "reading.hpp"
#include "string_literal/decode.hpp"

namespace kairon_macros::format_description {

// version-argument := ('version' '=' literal ',')?
// Nothing is consumed when the first token is not the identifier `version`
// (a raw `r#version` is not).
kairon_macros::Expected<Optional<FormatDescriptionVersion>> parse_format_description_version(
    PeekableTokens& tokens) {
  const TokenTree* first = tokens.peek();
  const Ident* keyword = first != nullptr ? first->as_ident() : nullptr;
  if (keyword == nullptr || keyword->text() != "version") {
    return Optional<FormatDescriptionVersion>(none);
  }
  tokens.skip();

  const TokenTree* equals = tokens.peek();
  if (equals == nullptr) return Error::message("expected `=`");
  const Punct* punct = equals->as_punct();
  if (punct == nullptr || punct->as_char() != '=') {
    return Error::message("expected `=`", equals->span(), equals->span());
  }
  tokens.skip();

  // Read through `peek`, then consumed: the literal's text is a view into
  // the input's bytes and stays valid.
  const TokenTree* value = tokens.peek();
  if (value == nullptr) return Error::message("expected 1 or 2");
  const Span span = value->span();
  const Literal* literal = value->as_literal();
  const StringView text = literal != nullptr ? literal->to_string() : StringView();
  tokens.skip();
  if (literal == nullptr) return Error::message("expected 1 or 2", span, span);

  FormatDescriptionVersion version;
  if (text == "1") {
    version = FormatDescriptionVersion::V1;
  } else if (text == "2") {
    version = FormatDescriptionVersion::V2;
  } else {
    return Error::message("invalid format description version", span, span);
  }

  if (kairon_macros::Expected<Span> comma = reading::consume_punct(',', tokens); !comma)
    return std::move(comma).error();
  return Optional<FormatDescriptionVersion>(version);
}

namespace {

// `{ const DESCRIPTION: &[::kairon::format_description::BorrowedFormatItem<'_>]
//    = &[item, ...,]; DESCRIPTION }`
// Written front to back into one stream, each item in place: the output of
// a large description is never held twice.
TokenStream description_constant(const Vec<OwnedFormatItem>& items) {
  TokenStream out;
  out.append_fixed(fixed_pieces::kDescriptionStart);
  for (const OwnedFormatItem& item : items) {
    append_to(item, out);
    out.append_fixed(fixed_pieces::kComma);
  }
  out.append_fixed(fixed_pieces::kDescriptionEnd);
  return out;
}

}  // namespace

kairon_macros::Expected<void> compile_input(PeekableTokens& tokens, KeptItems kept,
                                            CompiledInput& out) {
  kairon_macros::Expected<Optional<FormatDescriptionVersion>> version =
      parse_format_description_version(tokens);
  if (!version) return std::move(version).error();
  out.version = version->value_or(FormatDescriptionVersion::V1);

  // The string literal, as `reading::get_string_literal` reads it; its tree
  // is kept, since an error inside the description is placed on its text.
  kairon_macros::Expected<TokenTree> tree = reading::take_last_literal(tokens);
  if (!tree) return std::move(tree).error();
  const Literal& literal = *tree->as_literal();
  auto decoded = string_literal::parse_lent(literal, out.storage);
  if (!decoded) return std::move(decoded).error();
  out.literal_text = literal.to_string();
  out.span = decoded->first;
  out.bytes = decoded->second;
  out.items = compile(out.version, out.bytes, out.span, kept);
  return {};
}

kairon_macros::Expected<TokenStream> driver(TokenStream input, Written written) {
  PeekableTokens tokens(std::move(input));
  CompiledInput compiled;
  const KeptItems kept = written == Written::Constant ? KeptItems::All : KeptItems::None;
  if (auto read = compile_input(tokens, kept, compiled); !read) return std::move(read).error();
  if (!compiled.items) {
    return compiled.items.error().into_macro_error(compiled.literal_text, compiled.bytes);
  }
  if (written == Written::Nothing) return TokenStream();
  return description_constant(*compiled.items);
}

}  // namespace kairon_macros::format_description
