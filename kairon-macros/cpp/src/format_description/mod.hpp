//===- format_description/mod.hpp - Format description compiler -*- C++ -*-===//
//
// The pipeline that compiles a whole description: lex, parse, validate and
// convert into the public item model. The shared positions, the error and
// the version are in `base.hpp`, on which the lexer and the parser stand
// alone.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "error.hpp"
#include "format_description/base.hpp"
#include "format_description/public/mod.hpp"
#include "host/result.hpp"
#include "host/token.hpp"

namespace kairon_macros::format_description {

using public_model::OwnedFormatItem;

// The pipeline of one version: lex, parse, validate and convert, one
// top-level item at a time, stopping at the first error, the compiler's own
// with the byte range it concerns. `bytes` is the decoded string,
// `proc_span` the span of its literal.
template <FormatDescriptionVersion V>
[[nodiscard]] kairon_macros::Expected<std::vector<OwnedFormatItem>, Error> parse(
    std::string_view bytes, kairon_macros::Span proc_span);

// The pipeline of `version`; no version is version 1.
[[nodiscard]] kairon_macros::Expected<std::vector<OwnedFormatItem>, Error> compile_with_version(
    std::optional<FormatDescriptionVersion> version, std::string_view bytes,
    kairon_macros::Span proc_span);

// The same, its error the macros' own on the string literal.
[[nodiscard]] kairon_macros::Expected<std::vector<OwnedFormatItem>> parse_with_version(
    std::optional<FormatDescriptionVersion> version, std::string_view bytes,
    kairon_macros::Span proc_span);

}  // namespace kairon_macros::format_description
