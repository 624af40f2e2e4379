//===- description.cpp - A format description compiled for tools ---------===//
//
// `format_description!`'s input read the way the macro reads it (the
// optional version argument, then the one string literal), and the
// description compiled by the same pipeline, keeping what the macro cannot
// hand the compiler: the item model itself (`kairon-expand --items`, and
// the tests). A failed expansion needs none of this: the macro's output
// says what failed.
//
//===----------------------------------------------------------------------===//
#include <optional>
#include <utility>

#include "core_extra/error_tokens.hpp"
#include "core_extra/host/token_trees.hpp"
#include "format_description/driver.hpp"
#include "format_description/pipeline.hpp"
#include "text_host.hpp"

namespace kairon_text_host {

namespace fd = kairon_macros::format_description;
using fd::FormatDescriptionVersion;

namespace {

// The input's literal whose span is `span`, its text a view into the input.
[[nodiscard]] std::optional<kairon_macros::Literal> literal_with_span(const TokenStream& input,
                                                                      Span span) {
  for (const kairon_macros::TokenTree& tree : kairon_macros::trees(input)) {
    const auto* literal = tree.as_literal();
    if (literal != nullptr && literal->span() == span) return *literal;
  }
  return std::nullopt;
}

}  // namespace

std::optional<CompiledDescription> compile_description(const TokenStream& input) {
  kairon_macros::PeekableTokens tokens{TokenStream(input)};
  auto version = fd::parse_format_description_version(tokens);
  if (!version) return std::nullopt;
  auto literal = kairon_macros::reading::get_string_literal(std::move(tokens));
  if (!literal) return std::nullopt;
  auto& [span, bytes] = *literal;
  const std::optional<kairon_macros::Literal> token = literal_with_span(input, span);
  if (!token) return std::nullopt;

  const FormatDescriptionVersion chosen = version->value_or(FormatDescriptionVersion::V1);
  auto items = fd::compile(chosen, bytes, span);
  return CompiledDescription{chosen, std::string(token->data()), span, std::move(bytes),
                             std::move(items)};
}

}  // namespace kairon_text_host
