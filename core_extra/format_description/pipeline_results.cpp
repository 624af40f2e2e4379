//===- format_description/pipeline_results.cpp - Macro errors -------------===//
#include "core_extra/format_description/pipeline_results.hpp"

#include <utility>

namespace kairon_macros::format_description {

// The error on the whole description, as the tools show it without the
// literal's text.
Error DescriptionError::into_macro_error() const {
  return Error::message(message_, proc_span_, proc_span_);
}

kairon_macros::Expected<Vec<OwnedFormatItem>> parse(FormatDescriptionVersion version,
                                                    StringView bytes, Span proc_span) {
  Expected<Vec<OwnedFormatItem>, DescriptionError> items = compile(version, bytes, proc_span);
  if (!items) return items.error().into_macro_error();
  return std::move(*items);
}

kairon_macros::Expected<Vec<OwnedFormatItem>> parse_with_version(
    std::optional<FormatDescriptionVersion> version, StringView bytes, Span proc_span) {
  return parse(version.value_or(FormatDescriptionVersion::V1), bytes, proc_span);
}

}  // namespace kairon_macros::format_description
