//===- fuzz_support.hpp - Properties the fuzz targets share -----*- C++ -*-===//
//
// A broken property is a finding: it is printed and the target aborts, so
// that libFuzzer keeps the input. The properties of an expansion:
//
//  - it ends normally: an internal error on input the host accepts is a
//    finding, never an outcome to discard;
//  - its output is exactly one brace group whose identifiers carry the
//    mixed-site span and whose other tokens the host's default span, or
//    exactly one compile error: the eight trees `::core::compile_error!(…)`,
//    spaced as the compiler builds them, the first seven on one span and the
//    argument group with its single string literal on one span, each span
//    one of the input's or the mixed-site span;
//  - a compile error, and only a compile error, is led by the failure as
//    data (its DIAGNOSTIC record), whose message and spans are the compile
//    error's own, and whose bytes inside a description are that many
//    decoded bytes.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "adt/internal_error.hpp"
#include "core_extra/adt/standard_types.hpp"
#include "core_extra/host/token_trees.hpp"
#include "host/token.hpp"
#include "lib.hpp"
#include "text_host.hpp"

namespace kairon_fuzz {

using kairon_macros::Delimiter;
using kairon_macros::Macro;
using kairon_macros::Spacing;
using kairon_macros::Span;
using kairon_macros::TokenStream;
using kairon_macros::TokenTree;

[[noreturn]] inline void fail(std::string_view property, std::string_view detail = {}) {
  std::fprintf(stderr, "\nproperty broken: %.*s\n%.*s\n", static_cast<int>(property.size()),
               property.data(), static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// `detail` is a callable giving the text shown with a broken property; it
// runs only then.
template <class Detail>
void require(bool holds, std::string_view property, Detail&& detail) {
  if (!holds) fail(property, std::string(detail()));
}

// The macro's output, as the host gets it; an internal error is a finding.
inline TokenStream expand_checked(Macro which, TokenStream input) {
  try {
    return kairon_macros::expand_with_diagnostic(which, std::move(input));
  } catch (const kairon_macros::InternalError& error) {
    fail("the expansion ends with an internal error", error.message());
  }
}

namespace detail {

inline bool is_punct(const TokenTree& tree, char ch, Spacing spacing) {
  const auto* punct = tree.as_punct();
  return punct != nullptr && *punct == ch && punct->spacing() == spacing;
}

inline bool is_ident(const TokenTree& tree, std::string_view name) {
  const auto* ident = tree.as_ident();
  return ident != nullptr && ident->text() == name;
}

// Generated tokens: identifiers on the mixed-site span, the rest on the
// host's default span, all the way down.
inline bool generated_spans(const TokenStream& stream) {
  for (const TokenTree& tree : kairon_macros::trees(stream)) {
    const Span expected = tree.as_ident() != nullptr ? Span::mixed_site() : Span::host_default();
    if (tree.span() != expected) return false;
    if (const auto* group = tree.as_group();
        group != nullptr && !generated_spans(group->stream())) {
      return false;
    }
  }
  return true;
}

}  // namespace detail

// The message when `output` is one compile error; nothing when it is one
// brace group; any other output is a finding. `map` tells the input's spans.
inline std::optional<std::string> check_output(const TokenStream& output,
                                               const kairon_text_host::SourceMap& map) {
  using detail::is_ident;
  using detail::is_punct;
  const auto printed = [&] { return kairon_text_host::print(output); };
  const auto record = kairon_text_host::read_failure(output.bytes());
  require(record.has_value(), "a failure record reads", printed);
  const std::optional<kairon_text_host::Failure>& failure = *record;
  const kairon_macros::Vec<TokenTree> all = kairon_macros::trees(output);
  if (output.size() == 1) {
    const auto* group = all[0].as_group();
    require(group != nullptr && group->delimiter() == Delimiter::Brace,
            "a successful output is one brace group", printed);
    require(detail::generated_spans(output), "generated tokens carry the generated spans", printed);
    require(!failure.has_value(), "a successful output has no failure record", printed);
    return std::nullopt;
  }
  require(output.size() == 8, "the output is one brace group or eight trees", printed);
  const bool path = is_punct(all[0], ':', Spacing::Joint) &&
                    is_punct(all[1], ':', Spacing::Alone) && is_ident(all[2], "core") &&
                    is_punct(all[3], ':', Spacing::Joint) &&
                    is_punct(all[4], ':', Spacing::Alone) && is_ident(all[5], "compile_error") &&
                    is_punct(all[6], '!', Spacing::Alone);
  require(path, "a compile error is `::core::compile_error!`", printed);
  const auto* group = all[7].as_group();
  require(group != nullptr && group->delimiter() == Delimiter::Parenthesis &&
              group->stream().size() == 1,
          "a compile error's argument is one parenthesized tree", printed);
  const kairon_macros::Vec<TokenTree> argument = kairon_macros::trees(group->stream());
  const auto* message = argument[0].as_literal();
  require(message != nullptr && message->kind() == kairon_macros::LiteralKind::String &&
              !message->data().empty(),
          "a compile error's argument is a non-empty string literal", printed);
  const Span start = all[0].span();
  for (std::size_t i = 1; i < 7; ++i) {
    require(all[i].span() == start, "a compile error's path is on its start span", printed);
  }
  require(message->span() == all[7].span(), "a compile error's argument is on its end span",
          printed);
  require(map.lookup(start).has_value() && map.lookup(all[7].span()).has_value(),
          "a compile error lies on the input or on the invocation", printed);
  require(failure.has_value(), "a compile error is led by its failure record", printed);
  require(failure->message == message->data() && failure->start == start.location() &&
              failure->end == all[7].span().location(),
          "the failure record tells the compile error's message and spans", printed);
  if (failure->description) {
    const kairon_text_host::DescriptionPlace& place = *failure->description;
    require(place.begin < place.end && place.bytes.size() == place.end - place.begin &&
                place.source_begin <= place.source_end,
            "a failure inside a description names its bytes", printed);
  }
  return std::string(message->data());
}

}  // namespace kairon_fuzz
