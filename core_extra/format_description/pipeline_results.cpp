//===- format_description/pipeline_results.cpp - Macro errors -------------===//
#include "core_extra/format_description/pipeline_results.hpp"

#include <utility>

namespace kairon_macros::format_description {

// Runs the format description pipeline and turns its DescriptionError into the macros' Error, so
// callers handle one error type. parse_with_version settles the version and hands over to parse,
// which passes a failure through into_macro_error.
Error into_macro_error(const DescriptionError& error) {
  return Error::message(String(error.message()), error.proc_span(), error.proc_span());
}

kairon_macros::Expected<Vec<OwnedFormatItem>> parse(FormatDescriptionVersion version,
                                                    StringView bytes, Span proc_span) {
  Expected<Vec<OwnedFormatItem>, DescriptionError> items = compile(version, bytes, proc_span);
  // Leaving here on failure means the dereference below only happens when there are items.
  if (!items) return into_macro_error(items.error());
  return std::move(*items);
}

kairon_macros::Expected<Vec<OwnedFormatItem>> parse_with_version(
    std::optional<FormatDescriptionVersion> version, StringView bytes, Span proc_span) {
  return parse(version.value_or(FormatDescriptionVersion::V1), bytes, proc_span);
}

}  // namespace kairon_macros::format_description
