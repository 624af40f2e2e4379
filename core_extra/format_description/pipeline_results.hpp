//===- format_description/pipeline_results.hpp - Macro errors -*- C++ -*-===//
//
// The pipeline of `pipeline.hpp` with its error made the macros' error on
// the string literal, as tests and fuzzers compare it.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <optional>

#include "core_extra/adt/standard_types.hpp"
#include "error.hpp"
#include "format_description/pipeline.hpp"

namespace kairon_macros::format_description {

// The macros' own `Error` of `error`: a `Message` with its message, on the
// string literal, as the tools show it without the literal's text.
[[nodiscard]] Error into_macro_error(const DescriptionError& error);

// The pipeline of `version`, the error made the macros' error on the
// string literal.
[[nodiscard]] kairon_macros::Expected<Vec<OwnedFormatItem>> parse(FormatDescriptionVersion version,
                                                                  StringView bytes, Span proc_span);

// The pipeline of `version`; no version is version 1.
[[nodiscard]] kairon_macros::Expected<Vec<OwnedFormatItem>> parse_with_version(
    std::optional<FormatDescriptionVersion> version, StringView bytes, Span proc_span);

}  // namespace kairon_macros::format_description
